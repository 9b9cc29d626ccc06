// The settings file reader: any bytes either parse or are refused with a reason, and whatever parses
// is written back in a form that reads as the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/FileSettingsStore.h"

using platform::FileSettingsStore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, platform::SettingsStore::Value, std::less<>> values;
    if (!FileSettingsStore::Parse(text, values)) {
        if (!values.empty()) {
            std::abort();  // a refused file must leave nothing behind
        }
        return 0;
    }
    const std::string written = FileSettingsStore::Serialize(values);
    std::map<std::string, platform::SettingsStore::Value, std::less<>> again;
    if (!FileSettingsStore::Parse(written, again) || FileSettingsStore::Serialize(again) != written ||
        again.size() != values.size()) {
        std::abort();
    }
    return 0;
}
