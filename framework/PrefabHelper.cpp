/*
 * Hands out copies of template objects and takes them back for reuse. Each template's pool, keyed
 * by object id, has a switched-off holder object and a list of waiting copies, while a second
 * table records which template a copy came from. The cloning methods draw on the waiting list
 * before making anything new, and Destroy refills it. Pools are made on first use, so preparing
 * copies with SetUpPrefab is optional.
 */
#include "framework/PrefabHelper.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "platform/Log.h"

namespace Orlix {

std::unordered_map<std::uint32_t, PrefabHelper::TemplatePool>& PrefabHelper::Pools() {
    static std::unordered_map<std::uint32_t, TemplatePool> pools;
    return pools;
}

std::unordered_map<std::uint32_t, PrefabHelper::Origin>& PrefabHelper::Origins() {
    static std::unordered_map<std::uint32_t, Origin> origins;
    return origins;
}

// Only the records go; the objects stay in the scene. A copy handed out earlier is no longer
// recognised, so Destroy then really destroys it.
void PrefabHelper::Reset() {
    Pools().clear();
    Origins().clear();
}

// The returned pointer stays valid while other pools are added, because unordered_map does not
// move its elements, but not after Reset.
PrefabHelper::TemplatePool* PrefabHelper::PoolFor(const engine::GameObject& tmpl) {
    TemplatePool& pool = Pools()[tmpl.id()];
    if (pool.tmpl.Get() != &tmpl) {
        // A new template, or an id reused by another object: start afresh.
        pool = TemplatePool{};
        pool.tmpl = engine::ObjectHandle<engine::GameObject>(const_cast<engine::GameObject*>(&tmpl));
    }
    // Waiting copies are children of the holder, so when it is gone their list is emptied along
    // with it.
    if (pool.holder.Get() == nullptr) {
        engine::Scene* scene = engine::SceneManager::CurrentScene();
        if (scene == nullptr) {
            platform::LogError("PrefabHelper: no scene to hold the copies of " + tmpl.name());
            return nullptr;
        }
        engine::GameObject* holder = scene->CreateObject(tmpl.name() + " Pool");
        holder->SetActive(false);
        pool.holder = engine::ObjectHandle<engine::GameObject>(holder);
        pool.waiting.clear();
    }
    return &pool;
}

engine::GameObject* PrefabHelper::MakeCopy(const engine::GameObject& tmpl, engine::GameObject* parent) {
    engine::GameObject* copy = engine::Instantiate(tmpl, parent);
    if (copy != nullptr) {
        Origins()[copy->id()] = Origin{engine::ObjectHandle<engine::GameObject>(copy), tmpl.id()};
    }
    return copy;
}

void PrefabHelper::SetUpPrefab(const engine::GameObject* tmpl, int initNumber) {
    if (tmpl == nullptr) {
        platform::LogError("prefab is null");
        return;
    }
    TemplatePool* pool = PoolFor(*tmpl);
    if (pool == nullptr) {
        return;
    }
    // Adds to what already waits: calling twice with 3 leaves 6 waiting copies. Zero or less makes
    // only the pool and its holder.
    for (int i = 0; i < initNumber; ++i) {
        engine::GameObject* copy = MakeCopy(*tmpl, pool->holder.Get());
        if (copy == nullptr) {
            return;
        }
        copy->SetActive(false);
        pool->waiting.emplace_back(copy);
    }
}

engine::GameObject* PrefabHelper::Clone(const engine::GameObject* tmpl, engine::GameObject* parent) {
    if (tmpl == nullptr) {
        platform::LogError("prefab is null");
        return nullptr;
    }
    TemplatePool* pool = PoolFor(*tmpl);
    if (pool == nullptr) {
        return nullptr;
    }
    // The copy returned last is reused first, and handles whose object has died are dropped on the
    // way: with A, B and a dead handle waiting, B is handed out and A stays.
    while (!pool->waiting.empty()) {
        engine::GameObject* copy = pool->waiting.back().Get();
        pool->waiting.pop_back();
        if (copy == nullptr) {
            continue;
        }
        copy->SetParent(parent, false);
        *copy->transform() = *tmpl->transform();
        copy->SetActive(true);
        return copy;
    }
    engine::GameObject* copy = MakeCopy(*tmpl, parent);
    if (copy != nullptr) {
        copy->SetActive(true);
    }
    return copy;
}

engine::GameObject* PrefabHelper::CloneTransform(const engine::GameObject* tmpl) {
    engine::GameObject* copy = Clone(tmpl, nullptr);
    // A null template needs no check of its own, since Clone logs it and returns null.
    if (copy != nullptr) {
        copy->transform()->SetPosition(tmpl->transform()->position());
        copy->transform()->SetLocalRotation(tmpl->transform()->rotation());
    }
    return copy;
}

engine::GameObject* PrefabHelper::CloneRectTransform(const engine::GameObject* tmpl) {
    // Checked here because the template's parent is read before Clone could refuse a null.
    if (tmpl == nullptr) {
        platform::LogError("prefab is null");
        return nullptr;
    }
    engine::GameObject* copy = Clone(tmpl, tmpl->parent());
    if (copy != nullptr) {
        *copy->transform() = *tmpl->transform();
    }
    return copy;
}

engine::GameObject* PrefabHelper::CloneRenderer(const engine::GameObject* tmpl) {
    engine::GameObject* copy = Clone(tmpl, nullptr);
    if (copy != nullptr) {
        // Clone resets a reused copy's transform and switch but not its components, so the sprite
        // is set again in case the last user changed it.
        const auto* source = tmpl->GetComponent<engine::Image>();
        auto* target = copy->GetComponent<engine::Image>();
        if (source != nullptr && target != nullptr) {
            target->SetSprite(source->sprite());
        }
    }
    return copy;
}

void PrefabHelper::Destroy(engine::GameObject* object) {
    if (object == nullptr) {
        return;
    }
    auto& origins = Origins();
    auto it = origins.find(object->id());
    // The handle must match too, since an id alone could belong to a newer object.
    if (it != origins.end() && it->second.copy.Get() == object) {
        auto poolIt = Pools().find(it->second.templateId);
        if (poolIt != Pools().end() && poolIt->second.tmpl.Get() != nullptr) {
            TemplatePool& pool = poolIt->second;
            engine::GameObject* holder = pool.holder.Get();
            if (holder != nullptr) {
                // A second Destroy of a waiting copy must not list it twice, or two Clone calls
                // would hand out the same object.
                const bool waiting = std::any_of(pool.waiting.begin(), pool.waiting.end(),
                                                 [object](const auto& h) { return h.Get() == object; });
                if (!waiting) {
                    object->SetActive(false);
                    object->SetParent(holder, false);
                    pool.waiting.emplace_back(object);
                }
                return;
            }
        }
        // With the template, pool or holder gone there is nowhere to return the copy, so its
        // record is dropped and it is destroyed like an object that never came from here.
        origins.erase(it);
    }
    engine::Destroy(object);
}

int PrefabHelper::WaitingCount(const engine::GameObject* tmpl) {
    if (tmpl == nullptr) {
        return 0;
    }
    auto it = Pools().find(tmpl->id());
    if (it == Pools().end() || it->second.tmpl.Get() != tmpl) {
        return 0;
    }
    // Dead handles stay listed until Clone pops them, so only live ones count.
    return static_cast<int>(std::count_if(it->second.waiting.begin(), it->second.waiting.end(),
                                          [](const auto& h) { return h.Get() != nullptr; }));
}

}  // namespace Orlix
