/*
 * Claims the single holder slot in Awake before touching persistence or logging, so a duplicate
 * leaves without changing either.
 */
#include "framework/ModuleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace Orlix {

engine::ObjectHandle<ModuleController> ModuleController::s_Instance;

bool ModuleController::IsDeveloperLoggingOn() {
    return platform::Settings().GetInt(kDeveloperLoggingKey, 0) == 1;
}

void ModuleController::ApplyLogLevel() {
    platform::SetDeveloperLogging(IsDeveloperLoggingOn());
}

void ModuleController::Awake() {
    ModuleController* current = s_Instance.Get();
    // The handle reads as null once its holder is gone, so a later holder can then take the slot.
    if (current != nullptr && current != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_Instance = engine::ObjectHandle<ModuleController>(this);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    ApplyLogLevel();
}

}  // namespace Orlix
