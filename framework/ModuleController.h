// The module holder: one object kept alive across scene loads for the whole run, which also sets
// the log level from the developer logging switch.
//
// Developer logging switch: the int setting "Dev.Logging" in the settings store; the value 1 lets
// every log line through, anything else (or no such key) keeps only warnings and errors. A log
// level given on the command line still wins (platform::SetMinimumLevel).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectHandle.h"

namespace Orlix {

class ModuleController final : public engine::Cloneable<ModuleController, engine::Behaviour> {
public:
    static constexpr const char* kDeveloperLoggingKey = "Dev.Logging";

    ModuleController() = default;
    ModuleController(const ModuleController& other) = default;

    // The one live holder, or nullptr.
    static ModuleController* Instance() { return s_Instance.Get(); }

    // Reads the switch from the settings store.
    static bool IsDeveloperLoggingOn();
    // Applies the switch to the log (platform::SetDeveloperLogging).
    static void ApplyLogLevel();

    // A second holder destroys itself; the first becomes the instance, survives scene loads (its
    // object must be a root) and applies the log level. The notification behaviour and the developer
    // tools found below it are recorded here once they exist.
    void Awake() override;

private:
    static engine::ObjectHandle<ModuleController> s_Instance;
};

}  // namespace Orlix
