// Copies of template objects through a reuse pool: copies handed back with Destroy wait under
// their pool's holder and are handed out again by the next Clone of the same template.
//
// Each template gets its pool on SetUpPrefab or on its first Clone. A pool's holder is a switched-off
// root object of the current scene named "<template> Pool"; it goes with that scene, and so do the
// copies waiting in it (a pool whose holder is gone starts again empty). Templates may be scene
// objects or detached trees. Everything is tracked with checked handles. Main thread only.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"

namespace Orlix {

class PrefabHelper {
public:
    // Creates the template's pool with `initNumber` copies made in advance. A null template is only
    // logged as "prefab is null".
    static void SetUpPrefab(const engine::GameObject* tmpl, int initNumber = 0);

    // A switched-on copy, taken from the template's pool when one waits there (with the template's
    // placement), otherwise newly made; under `parent`, or a root when parent is nullptr. nullptr
    // (logged) for a null template or when no scene exists.
    static engine::GameObject* Clone(const engine::GameObject* tmpl, engine::GameObject* parent = nullptr);
    // The copy's component of type T (nullptr when the copy has none).
    template <typename T>
    static T* Clone(const engine::GameObject* tmpl, engine::GameObject* parent = nullptr) {
        engine::GameObject* copy = Clone(tmpl, parent);
        return copy != nullptr ? copy->GetComponent<T>() : nullptr;
    }
    // A root copy that also takes the template's world position and rotation.
    static engine::GameObject* CloneTransform(const engine::GameObject* tmpl);
    // A copy under the template's parent with the template's whole placement: position, rotation,
    // scale, anchored position, size, anchors and pivot.
    static engine::GameObject* CloneRectTransform(const engine::GameObject* tmpl);
    // A root copy whose Image shows the template's sprite (a reused copy may have been given another).
    static engine::GameObject* CloneRenderer(const engine::GameObject* tmpl);

    // A copy that came from a pool is switched off and returned to it; any other object is destroyed.
    static void Destroy(engine::GameObject* object);

    // Number of copies waiting in the template's pool (tools and tests).
    static int WaitingCount(const engine::GameObject* tmpl);
    // Forgets every pool (the holders and waiting copies stay in their scene).
    static void Reset();

private:
    struct TemplatePool {
        engine::ObjectHandle<engine::GameObject> tmpl;
        engine::ObjectHandle<engine::GameObject> holder;
        std::vector<engine::ObjectHandle<engine::GameObject>> waiting;
    };
    struct Origin {
        engine::ObjectHandle<engine::GameObject> copy;
        std::uint32_t templateId = 0;
    };

    // The template's pool with a live holder, made when missing; nullptr without a scene.
    static TemplatePool* PoolFor(const engine::GameObject& tmpl);
    static engine::GameObject* MakeCopy(const engine::GameObject& tmpl, engine::GameObject* parent);

    static std::unordered_map<std::uint32_t, TemplatePool>& Pools();
    static std::unordered_map<std::uint32_t, Origin>& Origins();
};

}  // namespace Orlix
