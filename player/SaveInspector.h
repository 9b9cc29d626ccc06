// Read-only look into a settings file for tools: its stored keys, and the decrypted player and service
// records. Never writes, renames or creates anything, so an unreadable file is left exactly as found.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonRecord.h"
#include "platform/MemorySettingsStore.h"

class SaveInspector {
public:
    enum class Status { Ok, NoFile, BadData };

    struct KeyLine {
        std::string key;   // as stored: hashed for secure entries
        std::string kind;  // "int", "float" or "string"
        std::string note;  // "secure: PlayerData", "secure" for an unknown hashed name, or empty
    };

    // The secure keys whose names the tool can recognise among the hashed ones.
    static constexpr std::string_view kKnownSecureKeys[] = {"PlayerData", "ServiceData", "ServerUrl"};

    // Reads the file; BadData with `error` when it is unreadable or the secure store is unavailable.
    Status Load(const std::filesystem::path& settingsFile, std::string& error);

    std::vector<KeyLine> Keys() const;

    // The JSON record stored securely under `key`: Ok with `record` set, NoFile when none is stored,
    // BadData with `error` when the entry is damaged or not JSON.
    Status SecureRecord(std::string_view key, std::optional<platform::OrderedJson>& record,
                        std::string& error);

private:
    platform::MemorySettingsStore m_Store;
};
