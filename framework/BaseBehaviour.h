// The base of every display object and controller of the game: lookups made once and cached.
//
// Every lookup is made once per key and its result, found or not, is kept for the rest of the
// cache's life, so no scene-wide search repeats. Found components are kept with a checked handle
// to their object: a cached component whose object was destroyed reads as nothing (and stays
// cached as such). T may be a component type or an interface a component implements.
// The scene-wide cache is class-wide; the others belong to one behaviour and are not copied
// with it (a copy looks things up on its own object).
#pragma once

#include <any>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneManager.h"

namespace Orlix {

class BaseBehaviour : public engine::Behaviour {
public:
    // The first switched-on T in the loaded scenes, searched on the first call only; a search that
    // found nothing stays answered that way. Only when the object found earlier has been destroyed
    // is the search made again.
    template <typename T>
    static T* SingleFind() {
        auto& dict = FindDictionary();
        auto key = std::type_index(typeid(T));
        auto it = dict.find(key);
        if (it == dict.end()) {
            it = dict.emplace(key, Found::Of(engine::SceneManager::FindObjectOfType<T>())).first;
        } else if (it->second.IsGone()) {
            // The object found earlier went with its scene: look again rather than answer nothing
            // for the rest of the run.
            it->second = Found::Of(engine::SceneManager::FindObjectOfType<T>());
        }
        return it->second.template Resolve<T>();
    }
    // Forgets the scene-wide results (after a scene load, and between tests).
    static void ClearFindCache() { FindDictionary().clear(); }

    // The T on this object.
    template <typename T>
    T* SingleGet() {
        auto key = std::type_index(typeid(T));
        auto it = m_GetDictionary.find(key);
        if (it == m_GetDictionary.end()) {
            T* found = gameObject() != nullptr ? gameObject()->GetComponent<T>() : nullptr;
            it = m_GetDictionary.emplace(key, static_cast<void*>(found)).first;
        }
        return static_cast<T*>(it->second);
    }

    // The first T on this object or below it; switched-off objects are searched when
    // includeInactive. The flag of the first call decides what is cached.
    template <typename T>
    T* SingleGetChild(bool includeInactive = false) {
        auto key = std::type_index(typeid(T));
        auto it = m_GetChildDictionary.find(key);
        if (it == m_GetChildDictionary.end()) {
            T* found =
                gameObject() != nullptr ? gameObject()->GetComponentInChildren<T>(includeInactive) : nullptr;
            it = m_GetChildDictionary.emplace(key, Found::Of(found)).first;
        }
        return it->second.template Resolve<T>();
    }

    // The value kept under `customName` (or T's full name when it is empty); when nothing is kept
    // there, createFunc runs once and its result is kept. nullptr (logged as an error) when the
    // key holds a value of another type.
    template <typename T>
    T* SingleCreateIfNotExist(const std::function<T()>& createFunc, const std::string& customName = {}) {
        const std::string key = KeyFor<T>(customName);
        auto it = m_CreateIfNotExistDictionary.find(key);
        if (it == m_CreateIfNotExistDictionary.end()) {
            it = m_CreateIfNotExistDictionary.emplace(key, std::any(createFunc())).first;
        }
        return Kept<T>(it->second, key);
    }
    template <typename T>
    T* SingleCreateIfNotExist(const std::string& customName, const std::function<T()>& createFunc) {
        return SingleCreateIfNotExist<T>(createFunc, customName);
    }
    // Keeps obj under the key (same key rule), replacing what was there.
    template <typename T>
    void SetSingleCreateIfNotExist(T obj, const std::string& customName = {}) {
        m_CreateIfNotExistDictionary[KeyFor<T>(customName)] = std::any(std::move(obj));
    }
    // The value kept under the key, or nullptr; a kept value of another type is logged as an error.
    template <typename T>
    T* GetSingleCreate(const std::string& customName = {}) {
        const std::string key = KeyFor<T>(customName);
        auto it = m_CreateIfNotExistDictionary.find(key);
        return it == m_CreateIfNotExistDictionary.end() ? nullptr : Kept<T>(it->second, key);
    }
    // Forgets the value kept under T's full name; values kept under a custom name stay.
    template <typename T>
    void SingleClear() {
        m_CreateIfNotExistDictionary.erase(KeyFor<T>({}));
    }

protected:
    BaseBehaviour() = default;
    BaseBehaviour(const BaseBehaviour& other) : engine::Behaviour(other) {}

private:
    // A lookup result: the found thing and a handle to its object, so it cannot dangle.
    struct Found {
        engine::ObjectHandle<engine::GameObject> owner;
        void* target = nullptr;

        template <typename T>
        static Found Of(T* found) {
            Found f;
            if (found != nullptr) {
                if (auto* component = dynamic_cast<engine::Component*>(found)) {
                    f.owner = engine::ObjectHandle<engine::GameObject>(component->gameObject());
                    f.target = static_cast<void*>(found);
                }
            }
            return f;
        }
        bool IsGone() const { return target != nullptr && owner.Get() == nullptr; }
        template <typename T>
        T* Resolve() const {
            return target != nullptr && owner.Get() != nullptr ? static_cast<T*>(target) : nullptr;
        }
    };

    template <typename T>
    static std::string KeyFor(const std::string& customName) {
        return customName.empty() ? std::string(typeid(T).name()) : customName;
    }
    template <typename T>
    static T* Kept(std::any& value, const std::string& key) {
        if (T* t = std::any_cast<T>(&value)) {
            return t;
        }
        LogWrongType(key);
        return nullptr;
    }
    static void LogWrongType(const std::string& key);
    static std::unordered_map<std::type_index, Found>& FindDictionary();

    std::unordered_map<std::type_index, void*> m_GetDictionary;
    std::unordered_map<std::type_index, Found> m_GetChildDictionary;
    std::unordered_map<std::string, std::any> m_CreateIfNotExistDictionary;
};

}  // namespace Orlix
