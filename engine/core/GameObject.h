// A named object in the scene tree: switches, children in sibling order, and attached components.
//
// Ownership: a parent owns its children, the scene owns its roots, and an object owns its
// components; every object owns exactly one RectTransform, created with it (component 0).
// An object is either in the scene (it gets engine calls) or part of a detached tree held by
// the game through a std::unique_ptr (templates for Instantiate); objects never move between
// the two. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Scene;
class Behaviour;

class GameObject;
void Destroy(GameObject* object);
GameObject* Instantiate(const GameObject& tmpl, GameObject* parent = nullptr);
std::unique_ptr<GameObject> CloneTree(const GameObject& tmpl);

class GameObject {
public:
    // A detached object (not in any scene); use Scene::CreateObject or CreateChild for scene objects.
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new child at the end of this object's children, in the same world as this object.
    GameObject* CreateChild(std::string name);

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    std::uint32_t id() const { return m_id; }
    std::uint32_t generation() const { return m_generation; }

    // The own switch and the effective one (this and every parent switched on).
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Cascades OnEnable/OnDisable (and a first Awake) to every behaviour whose effective state changes.
    void SetActive(bool active);

    Scene* scene() const { return m_scene; }
    // True once Destroy was asked for this object or a parent; it still exists until step 8.
    bool IsDestroying() const;

    RectTransform* transform() { return m_transform; }
    const RectTransform* transform() const { return m_transform; }

    GameObject* parent() const { return m_parent; }
    // Moves this object under newParent (nullptr: a root of its scene) at the end of its children.
    // With worldPositionStays the world position is kept by adjusting the local one. Refused
    // (logged, false) for a parent in another world, this object itself or one of its descendants.
    bool SetParent(GameObject* newParent, bool worldPositionStays = true);

    int childCount() const { return static_cast<int>(m_children.size()); }
    GameObject* GetChild(int index) const;
    // The first direct child with that name; a path "a/b" walks down; nullptr when absent.
    GameObject* Find(const std::string& path) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped into range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Adds a component constructed from args; a behaviour on an active scene object is awoken
    // (and enabled) before this returns.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // The first component of type T (or derived) on this object, in the order they were added.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }

    // This object and its descendants, depth first in sibling order; switched-off objects
    // (activeInHierarchy false) are skipped unless includeInactive. The object itself is
    // searched even when switched off only with includeInactive, as below it.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) {
            return nullptr;
        }
        if (auto* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : m_children) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object, then its parent, up to the root.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->m_parent) {
            if (auto* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) {
            return;
        }
        CollectOwn(out);
        for (const auto& child : m_children) {
            child->CollectInChildren(out, includeInactive);
        }
    }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend std::unique_ptr<GameObject> CloneTree(const GameObject&);
    friend GameObject* Instantiate(const GameObject&, GameObject*);
    friend void Destroy(GameObject*);

    template <typename T>
    void CollectOwn(std::vector<T*>& out) const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
    }

    void Attach(std::unique_ptr<Component> component);
    // Sets the effective switch of a freshly attached tree without engine calls.
    void SettleActive(bool parentActive);
    // Recomputes the effective switch below this object and sends the engine calls it causes.
    void RefreshActive(bool parentActive);
    // Puts a detached tree into a scene: sets the scene, registers and awakes its behaviours.
    void EnterScene(Scene* scene);
    // Engine calls for a whole subtree leaving: OnDisable and OnDestroy, behaviours unregistered.
    void LeaveScene();
    std::vector<std::unique_ptr<GameObject>>& SiblingList();

    std::string m_name;
    std::uint32_t m_id = 0;
    std::uint32_t m_generation = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyRequested = false;
    bool m_dontDestroyOnLoad = false;
    Scene* m_scene = nullptr;
    GameObject* m_parent = nullptr;
    RectTransform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
};

// Destroys the object and its children at step 8 of the current frame (the next frame when
// called between frames): OnDisable, then OnDestroy, then the memory goes. Repeated calls are
// harmless; nullptr is ignored. A detached root stays owned by its holder and is refused.
void Destroy(GameObject* object);

// A deep copy of tmpl (names, switches, transforms, components in order, children) placed at the
// end of parent's children, or as a new root of the current scene when parent is nullptr.
// Behaviours of the copy are awoken and enabled before it returns, as for AddComponent.
GameObject* Instantiate(const GameObject& tmpl, GameObject* parent);

// A detached deep copy, for building templates from templates.
std::unique_ptr<GameObject> CloneTree(const GameObject& tmpl);

}  // namespace engine
