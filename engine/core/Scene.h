// The loaded scene: its root objects in order and the registry of its live behaviours.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/BehaviourRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

class GameObject;
class Engine;

class Scene {
public:
    explicit Scene(Engine* engine) : m_engine(engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new root object at the end of the roots.
    GameObject* CreateObject(std::string name);
    // A new object under parent (a root when parent is nullptr); parent must be in this scene.
    GameObject* CreateObject(std::string name, GameObject* parent);

    int rootCount() const { return static_cast<int>(m_roots.size()); }
    GameObject* GetRoot(int index) const { return m_roots[static_cast<std::size_t>(index)].get(); }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }

    Engine* engine() const { return m_engine; }
    BehaviourRegistry& behaviours() { return m_behaviours; }

    // Destroys every root at once, with OnDisable and OnDestroy (engine shutdown and scene loads).
    void DestroyAllImmediate(bool keepDontDestroyOnLoad);

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    friend GameObject* Instantiate(const GameObject&, GameObject*);
    Engine* m_engine;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    BehaviourRegistry m_behaviours;
};

}  // namespace engine
