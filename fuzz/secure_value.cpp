// The secure store's read of a stored slot: any stored text is missing, damaged or a value, and a
// value read is the one written; any value survives encryption and its check unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/MemorySettingsStore.h"
#include "player/SecurityPlayerPrefs.h"

using namespace Orlix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (SecurityPlayerPrefs::Keys() == nullptr) {
        std::abort();  // the key material must come from the assets
    }
    const std::string input(reinterpret_cast<const char*>(data), size);
    platform::MemorySettingsStore store;
    store.SetString(SecurityPlayerPrefs::StoredKeyName("PlayerData"), input);
    std::string value;
    std::string problem;
    const auto status = SecurityPlayerPrefs::ReadFrom(store, "PlayerData", value, problem);
    if ((status == SecurityPlayerPrefs::ReadStatus::Damaged) == problem.empty()) {
        std::abort();  // damage always says why, and only damage does
    }
    if (status == SecurityPlayerPrefs::ReadStatus::Ok && value.empty()) {
        std::abort();
    }

    // Round trip of the input as a value.
    SecurityPlayerPrefs prefs(store);
    prefs.SetSecurityValue("PlayerData", input);
    const auto again = SecurityPlayerPrefs::ReadFrom(store, "PlayerData", value, problem);
    const auto expected =
        input.empty() ? SecurityPlayerPrefs::ReadStatus::Missing : SecurityPlayerPrefs::ReadStatus::Ok;
    if (again != expected || value != input) {
        std::abort();
    }
    return 0;
}
