// The secure data service: every value goes through SecurityPlayerPrefs (hashed key, encrypted and
// checked value); records are stored as their JSON text.
#pragma once

#include "player/KeyValueDataService.h"
#include "player/SecurityPlayerPrefs.h"

namespace Orlix {

class SecurePlayerPrefsModule final : public KeyValueDataService<SecurityPlayerPrefs> {
public:
    // Both are borrowed and must outlive the module.
    using KeyValueDataService::KeyValueDataService;
};

}  // namespace Orlix
