/*
 * Decides at start-up whether the current key material fits the stored data, by trying the known
 * records in the current generation and then in the backup. The first intact record ends the
 * search with Ok. Failure needs both a hashed-looking key in some generation and no readable known
 * record, so a store without secure entries passes.
 */
#include "player/SecureStoreKeyCheck.h"

#include <algorithm>
#include <string>

#include "player/SaveReader.h"
#include "player/SecurityPlayerPrefs.h"

namespace Orlix {
namespace {

// Secure entries are stored under 32 lower-case hexadecimal characters (the hashed key name).
bool IsSecureName(const std::string& name) {
    return name.size() == SecurityPlayerPrefs::_hashLen && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

platform::Result<void> SecureStoreKeyCheck::Check(platform::SettingsStore& store) {
    // Tested first, since without keys every read below answers Missing and the error would
    // wrongly blame changed pass phrases.
    if (SecurityPlayerPrefs::Keys() == nullptr) {
        return platform::Fail(SecurityPlayerPrefs::KeyMaterialError());
    }
    bool hasSecureEntry = false;
    for (platform::SettingsStore* generation : {&store, store.Backup()}) {
        if (generation == nullptr) {
            continue;
        }
        const auto keys = generation->Keys();
        // Once set, the flag stays set, so secure entries found only in the backup still count.
        hasSecureEntry = hasSecureEntry || std::any_of(keys.begin(), keys.end(), IsSecureName);
        for (std::string_view record : SaveReader::kKnownSecureKeys) {
            std::string value;
            std::string problem;
            // Another key-name pass phrase gives other hashed names, so old records read as
            // Missing, not Damaged. That is why the result is weighed against hasSecureEntry.
            if (SecurityPlayerPrefs::ReadFrom(*generation, record, value, problem) ==
                SecurityPlayerPrefs::ReadStatus::Ok) {
                return platform::Ok();
            }
        }
    }
    if (!hasSecureEntry) {
        return platform::Ok();
    }
    return platform::Fail("the records stored in " + store.GenerationName(false) +
                          " cannot be read with the pass phrases of config/secure_store.json (were they "
                          "changed?); nothing was started, so nothing stored is overwritten");
}

}  // namespace Orlix
