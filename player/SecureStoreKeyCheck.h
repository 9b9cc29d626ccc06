// The start-up check that the secure store's pass phrases still read the records already stored in
// the data folder.
//
// A changed pass phrase derives another key: every stored record then reads as missing, and the game
// would start from fresh records and save them over the player's own. So when the settings file (or
// its backup) holds secure entries and not one of the known records reads intact in either
// generation, the start stops instead, leaving every file as it was.
#pragma once

#include "platform/Result.h"
#include "platform/SettingsStore.h"

namespace Orlix {

struct SecureStoreKeyCheck {
    // Ok when the store holds no secure entry or at least one known record reads intact under this
    // run's key material; otherwise an error saying why the start must stop.
    static platform::Result<void> Check(platform::SettingsStore& store);
};

}  // namespace Orlix
