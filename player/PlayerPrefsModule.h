// The plain data service: every call goes straight to the settings store with the same key, values
// stored as they are (bools as 1 or 0, records as JSON text).
#pragma once

#include "platform/SettingsStore.h"
#include "player/KeyValueDataService.h"

namespace Orlix {

class PlayerPrefsModule final : public KeyValueDataService<platform::SettingsStore&> {
public:
    // Both are borrowed and must outlive the module.
    using KeyValueDataService::KeyValueDataService;
};

}  // namespace Orlix
