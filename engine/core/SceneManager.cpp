/*
 * Loads reuse the one Scene object and swap only its contents, so a pointer to the scene outlives
 * a load while pointers to its destroyed objects do not. A load asked for inside a frame waits in
 * m_pendingLoad until RunPendingLoad takes it; outside a frame it runs on the spot. The static
 * calls look up Engine::Current() each time and do nothing, or answer nullptr, without one.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "platform/Log.h"

namespace engine {

void SceneManager::Load(std::function<void(Scene&)> build) {
    Engine* engine = m_scene.engine();
    if (engine != nullptr && engine->inFrame()) {
        // A further request before the pending one has run replaces it, so the last build wins.
        m_pendingLoad = std::move(build);
        return;
    }
    m_scene.DestroyAllImmediate(true);
    if (build) {
        build(m_scene);
    }
}

bool SceneManager::RunPendingLoad() {
    if (!m_pendingLoad) {
        return false;
    }
    // The slot is emptied before build runs, so a load that build itself asks for stays pending
    // instead of being wiped afterwards.
    auto build = std::move(m_pendingLoad);
    m_pendingLoad = nullptr;
    m_scene.DestroyAllImmediate(true);
    build(m_scene);
    return true;
}

void SceneManager::LoadScene(std::function<void(Scene&)> build) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        platform::LogError("LoadScene: no engine");
        return;
    }
    engine->sceneManager().Load(std::move(build));
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    if (object->parent() != nullptr || object->scene() == nullptr) {
        platform::LogError("DontDestroyOnLoad: " + object->name() + " is not a root of the scene");
        return;
    }
    object->m_dontDestroyOnLoad = true;
}

Scene* SceneManager::CurrentScene() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? &engine->scene() : nullptr;
}

GameObject* SceneManager::Find(const std::string& name, bool includeInactive) {
    Scene* s = CurrentScene();
    if (s == nullptr) {
        return nullptr;
    }
    auto search = [&](auto& self, GameObject* o) -> GameObject* {
        // An inactive object ends the search of its whole subtree.
        if (!includeInactive && !o->activeInHierarchy()) {
            return nullptr;
        }
        if (o->name() == name) {
            return o;
        }
        for (const auto& child : o->children()) {
            if (GameObject* found = self(self, child.get())) {
                return found;
            }
        }
        return nullptr;
    };
    for (const auto& root : s->roots()) {
        if (GameObject* found = search(search, root.get())) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
