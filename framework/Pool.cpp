/*
 * Keeps the process-wide object and factory tables behind the pool's templates, each built on
 * first use and reached through its accessor.
 */
#include "framework/Pool.h"

#include "platform/Log.h"

namespace Orlix {

void Pool::Set(std::type_index type, engine::Component* component) {
    if (component == nullptr) {
        LogNull();
        return;
    }
    // An empty owner marks a component entry, which As resolves through the handle and a
    // dynamic_cast; the void type is only a filler.
    Dict()[type] =
        Entry{nullptr, std::type_index(typeid(void)), engine::ObjectHandle<engine::Component>(component)};
}

void Pool::ClearAll() {
    ClearAllSingle();
    ClearAllCreate();
}

void Pool::ClearAllSingle() {
    Dict().clear();
}

void Pool::ClearAllCreate() {
    Factories().clear();
}

std::unordered_map<std::type_index, Pool::Entry>& Pool::Dict() {
    static std::unordered_map<std::type_index, Entry> dict;
    return dict;
}

std::unordered_map<std::type_index, std::any>& Pool::Factories() {
    static std::unordered_map<std::type_index, std::any> factories;
    return factories;
}

void Pool::LogNull() {
    platform::LogError("Cannot set null object to Pool");
}

}  // namespace Orlix
