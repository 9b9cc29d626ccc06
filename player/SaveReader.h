// Read-only look into a settings file for tools: its stored keys, and the decrypted player and service
// records. Never writes, renames or creates anything, so an unreadable file is left exactly as found.
//
// Like the game, it falls back on the backup generation (settings.json.bak) for a file or a record
// that cannot be read, and says which generation each record came from and why.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonRecord.h"
#include "platform/MemorySettingsStore.h"

namespace Orlix {

class SaveReader {
public:
    enum class Status { Ok, NoFile, BadData };

    struct KeyLine {
        std::string key;   // as stored: hashed for secure entries
        std::string kind;  // "int", "float" or "string"
        std::string note;  // "secure: PlayerData", "secure" for an unknown hashed name, or empty
    };

    // The secure keys whose names the tool can recognise among the hashed ones.
    static constexpr std::string_view kKnownSecureKeys[] = {"PlayerData", "ServiceData", "ServerUrl"};

    // Reads the file and its backup; BadData with `error` when neither reads or the secure store is
    // unavailable. When only the backup reads, `error` says what is wrong with the file and Ok is answered.
    Status Load(const std::filesystem::path& settingsFile, std::string& error);

    std::vector<KeyLine> Keys() const;

    // The JSON record stored securely under `key`: Ok with `record` set, NoFile when none is stored,
    // BadData with `error` when neither generation holds an intact JSON copy. `source` names the
    // generation read ("settings.json", or "settings.json.bak" and why the newer one was not used).
    Status SecureRecord(std::string_view key, std::optional<platform::OrderedJson>& record,
                        std::string& error, std::string& source);

private:
    static Status ReadGeneration(platform::SettingsStore& store, std::string_view key,
                                 std::optional<platform::OrderedJson>& record, std::string& problem);

    platform::MemorySettingsStore m_Store;
    platform::MemorySettingsStore m_Backup;
    bool m_HasMain = false;
    bool m_HasBackup = false;
    std::string m_MainName;
    std::string m_BackupName;
    std::string m_MainProblem;  // why the file itself did not read (empty when it did)
};

}  // namespace Orlix
