/*
 * Combines a process-wide override with the stored setting, which is read afresh unless the
 * override is on.
 */
#include "dev/DeveloperMode.h"

#include "platform/SettingsStore.h"

namespace Orlix {

bool DeveloperMode::s_Forced = false;

bool DeveloperMode::IsOn() {
    return s_Forced || platform::Settings().GetInt(kSettingKey, 0) == 1;
}

void DeveloperMode::SetForced(bool forced) {
    s_Forced = forced;
}

}  // namespace Orlix
