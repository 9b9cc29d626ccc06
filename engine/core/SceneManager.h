// Loads scenes built by a function and answers scene-wide lookups by type.
//
// Static calls go to the current Engine's scene manager (Engine::Current()).
// Lookup order: roots in order, each depth first in sibling order, components of one object in
// the order they were added. Without includeInactive only objects active in the hierarchy count.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

class SceneManager {
public:
    explicit SceneManager(Engine* engine) : m_scene(engine) {}

    Scene& scene() { return m_scene; }

    // Destroys every root not marked DontDestroyOnLoad (OnDisable, OnDestroy), then calls build.
    // Asked for during a frame, the load happens at step 8 after the deferred destroys.
    void Load(std::function<void(Scene&)> build);
    // Runs a load asked for during the frame (step 8); false when none was pending.
    bool RunPendingLoad();

    static void LoadScene(std::function<void(Scene&)> build);
    // Marks a root object to survive scene loads; a child is refused (logged).
    static void DontDestroyOnLoad(GameObject* object);

    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false) {
        Scene* s = CurrentScene();
        if (s == nullptr) {
            return nullptr;
        }
        for (const auto& root : s->roots()) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        if (Scene* s = CurrentScene()) {
            for (const auto& root : s->roots()) {
                root->CollectInChildren(out, includeInactive);
            }
        }
        return out;
    }
    // The first object with that name, same order as the type lookups; nullptr when absent.
    static GameObject* Find(const std::string& name, bool includeInactive = false);

    // The current engine's scene, or nullptr when no engine exists.
    static Scene* CurrentScene();

private:
    Scene m_scene;
    std::function<void(Scene&)> m_pendingLoad;
};

}  // namespace engine
