/*
 * Creates objects inside a scene and tears the scene's tree down. CreateObject links a new object
 * under a parent or as a root. DestroyAllImmediate removes roots in rounds, each sending the
 * leaving calls before freeing memory, and the destructor runs it without sparing kept roots.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "platform/Log.h"

namespace engine {

Scene::~Scene() {
    DestroyAllImmediate(false);
}

GameObject* Scene::CreateObject(std::string name) {
    return CreateObject(std::move(name), nullptr);
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    if (parent != nullptr && parent->m_scene != this) {
        platform::LogError("CreateObject: the parent of " + name + " is not in this scene");
        return nullptr;
    }
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    raw->m_scene = this;
    raw->m_parent = parent;
    if (parent != nullptr) {
        // A new object's own switch is on, so its effective state equals the parent's.
        raw->m_activeInHierarchy = parent->m_activeInHierarchy;
        parent->m_children.push_back(std::move(object));
    } else {
        m_roots.push_back(std::move(object));
    }
    return raw;
}

void Scene::DestroyAllImmediate(bool keepDontDestroyOnLoad) {
    // OnDestroy may create new roots; those go in a later round.
    for (int round = 0; round < 16; ++round) {
        // Doomed roots are moved out of m_roots first, so a root created by OnDestroy lands there
        // without disturbing the loop, and each doomed tree gets its calls before any is freed.
        std::vector<std::unique_ptr<GameObject>> doomed;
        for (auto& root : m_roots) {
            if (!(keepDontDestroyOnLoad && root->m_dontDestroyOnLoad)) {
                doomed.push_back(std::move(root));
            }
        }
        std::erase(m_roots, nullptr);
        if (doomed.empty()) {
            return;
        }
        for (auto& object : doomed) {
            object->LeaveScene();
        }
        doomed.clear();
    }
    if (!keepDontDestroyOnLoad && !m_roots.empty()) {
        platform::LogError("Scene: objects kept creating new objects while the scene was torn down");
        for (auto& root : m_roots) {
            root->LeaveScene();
        }
        m_roots.clear();
    }
}

}  // namespace engine
