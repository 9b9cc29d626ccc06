// A checked reference to a GameObject (or one of its components) that may die first.
//
// Holds the object's id and generation; Get() answers nullptr once the object has been
// destroyed, even if its slot was reused. Main thread only.
#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

// The table of live objects behind handles: id -> (object, generation).
class ObjectTable {
public:
    // Registers a new object and returns its id (never 0); the generation is read with Generation.
    static std::uint32_t Register(GameObject* object);
    static void Unregister(std::uint32_t id);
    static std::uint32_t Generation(std::uint32_t id);
    // The object, or nullptr when the id/generation pair is no longer alive.
    static GameObject* Find(std::uint32_t id, std::uint32_t generation);
};

template <typename T>
class ObjectHandle {
public:
    ObjectHandle() = default;
    // A handle to nothing is accepted (Get() then answers nullptr).
    ObjectHandle(T* target);  // NOLINT: implicit on purpose, like a pointer

    T* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    void Reset() { *this = ObjectHandle(); }

    std::uint32_t id() const { return m_id; }
    std::uint32_t generation() const { return m_generation; }

private:
    std::uint32_t m_id = 0;
    std::uint32_t m_generation = 0;
    T* m_component = nullptr;  // only for component handles; valid while the object lives
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <typename T>
ObjectHandle<T>::ObjectHandle(T* target) {
    if (target == nullptr) {
        return;
    }
    GameObject* object = nullptr;
    if constexpr (std::is_base_of_v<GameObject, T>) {
        object = target;
    } else {
        static_assert(std::is_base_of_v<Component, T>, "ObjectHandle holds objects or components");
        object = target->gameObject();
        m_component = target;
    }
    if (object == nullptr) {
        return;
    }
    m_id = object->id();
    m_generation = object->generation();
}

template <typename T>
T* ObjectHandle<T>::Get() const {
    if (m_id == 0) {
        return nullptr;
    }
    GameObject* object = ObjectTable::Find(m_id, m_generation);
    if (object == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<GameObject, T>) {
        return static_cast<T*>(object);
    } else {
        return m_component;
    }
}

}  // namespace engine
