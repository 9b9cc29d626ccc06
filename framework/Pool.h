// The shared-object pool: one object per type for the life of the process, and factories per type.
//
// Two kinds of entries:
// - data objects (feature flags, configuration, player and service records) are owned by the pool
//   through shared_ptr; Get<T> of a data type nobody set makes a default T, stores it and returns
//   it, so a read never fails;
// - scene components (the two display groups) stay owned by their objects; the pool keeps a checked
//   handle, and Get<T> answers nullptr once the object is gone (a component is never made by the pool).
// A stored object of another type than the one asked for reads as nothing. Main thread only.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"

namespace Orlix {

class Pool {
public:
    // Stores a data object under T, replacing any earlier entry; null is refused with the error log
    // "Cannot set null object to Pool" and the earlier entry stays.
    template <typename T>
    static void Set(std::shared_ptr<T> t) {
        static_assert(!std::is_base_of_v<engine::Component, T>, "components are set by pointer");
        if (!t) {
            LogNull();
            return;
        }
        Dict()[std::type_index(typeid(T))] = Entry{std::shared_ptr<void>(t), std::type_index(typeid(T)), {}};
    }

    // Stores a scene component under T (it stays owned by its object); null is refused as above.
    template <typename T>
    static void Set(T* component) {
        static_assert(std::is_base_of_v<engine::Component, T>, "data objects are set by shared_ptr");
        Set(std::type_index(typeid(T)), component);
    }

    // Stores a scene component under `type`, typically its own dynamic type (typeid(*this)), so a
    // group copied from a template registers under the copy's type. Null is refused as above.
    static void Set(std::type_index type, engine::Component* component);

    // The object stored under T (see the class comment for what is made when nothing is stored).
    template <typename T>
    static T* Get() {
        auto& dict = Dict();
        auto it = dict.find(std::type_index(typeid(T)));
        if (it == dict.end()) {
            if constexpr (std::is_base_of_v<engine::Component, T>) {
                return nullptr;
            } else {
                auto made = std::make_shared<T>();
                T* raw = made.get();
                dict.emplace(std::type_index(typeid(T)),
                             Entry{std::shared_ptr<void>(made), std::type_index(typeid(T)), {}});
                return raw;
            }
        }
        return it->second.template As<T>();
    }

    // A data object by shared ownership, for holders that keep it past the current call.
    template <typename T>
    static std::shared_ptr<T> GetShared() {
        static_assert(!std::is_base_of_v<engine::Component, T>, "components are not shared");
        T* raw = Get<T>();
        if (raw == nullptr) {
            return nullptr;
        }
        const Entry& entry = Dict().at(std::type_index(typeid(T)));
        return std::shared_ptr<T>(entry.owned, raw);
    }

    // Stores a factory for T; GetCreate<T> calls it on every call. Nothing is stored by GetCreate.
    template <typename T>
    static void SetCreate(std::function<std::shared_ptr<T>()> factory) {
        Factories()[std::type_index(typeid(T))] = std::move(factory);
    }
    // The factory's result (nullptr when the factory answers nothing), or a new default T when no
    // factory exists for T.
    template <typename T>
    static std::shared_ptr<T> GetCreate() {
        auto& factories = Factories();
        auto it = factories.find(std::type_index(typeid(T)));
        if (it != factories.end()) {
            if (auto* factory = std::any_cast<std::function<std::shared_ptr<T>()>>(&it->second)) {
                return *factory ? (*factory)() : nullptr;
            }
            return nullptr;
        }
        return std::make_shared<T>();
    }

    // Empties objects and factories.
    static void ClearAll();
    // Empties the objects only.
    static void ClearAllSingle();
    // Empties the factories only.
    static void ClearAllCreate();

private:
    struct Entry {
        std::shared_ptr<void> owned;  // data objects
        std::type_index ownedType = std::type_index(typeid(void));
        engine::ObjectHandle<engine::Component> component;  // scene components

        template <typename T>
        T* As() const {
            if constexpr (std::is_base_of_v<engine::Component, T>) {
                return owned ? nullptr : dynamic_cast<T*>(component.Get());
            } else {
                return owned && ownedType == std::type_index(typeid(T)) ? static_cast<T*>(owned.get())
                                                                        : nullptr;
            }
        }
    };

    static std::unordered_map<std::type_index, Entry>& Dict();
    static std::unordered_map<std::type_index, std::any>& Factories();
    static void LogNull();
};

}  // namespace Orlix
