// The controller registry: one controller per type, filled while the dispatcher is created.
//
// Entries are checked handles, so a controller whose object has been destroyed reads as nothing
// instead of a dangling pointer. A controller registers under its own type (Add<MyController>(this));
// a later Add for the same type replaces the entry. Main thread only.
#pragma once

#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"

namespace Orlix {

class Controllers {
public:
    // Registers `controller` under T, replacing any earlier entry. A null controller is logged as
    // the error "add null controller" and still stored (Get<T> then answers nothing).
    template <typename T>
    static void Add(T* controller) {
        static_assert(std::is_base_of_v<engine::Component, T>, "controllers are components");
        if (controller == nullptr) {
            LogNull();
        }
        Dict()[std::type_index(typeid(T))] = engine::ObjectHandle<engine::Component>(controller);
    }

    // The entry for T; nullptr when T was never registered, the entry is not a T, or its object is gone.
    template <typename T>
    static T* Get() {
        auto& dict = Dict();
        auto it = dict.find(std::type_index(typeid(T)));
        if (it == dict.end()) {
            return nullptr;
        }
        return dynamic_cast<T*>(it->second.Get());
    }

    // Forgets every entry (tests; the game never clears the registry).
    static void Clear() { Dict().clear(); }

private:
    static std::unordered_map<std::type_index, engine::ObjectHandle<engine::Component>>& Dict();
    static void LogNull();
};

}  // namespace Orlix
