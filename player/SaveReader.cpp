/*
 * Reads a settings file and its backup generation into two in-memory stores and answers later
 * questions from those copies, so the disk is read only during Load. Load has to come first,
 * because it also sets the flags and names by which Keys and SecureRecord choose a generation.
 * SecureRecord tries the main store and then the backup, passing each through ReadGeneration,
 * which decrypts the entry and parses it as JSON.
 */
#include "player/SaveReader.h"

#include <algorithm>
#include <cctype>

#include "platform/AtomicFile.h"
#include "platform/FileSettingsStore.h"
#include "player/SecurityPlayerPrefs.h"

namespace Orlix {

namespace {

// Reads one settings file into `store`; the problem when it is missing (set `missing`, no text) or
// does not read.
bool ReadSettingsFile(const std::filesystem::path& file, platform::MemorySettingsStore& store,
                      std::string& problem, bool& missing) {
    platform::ReadFailure failure{};
    const auto text = platform::ReadWholeFile(file, &failure, platform::RealFileOps(),
                                             platform::FileSettingsStore::kMaxFileBytes);
    // Absence is kept apart from the other read failures and gets no text here: Load words it for
    // the main file and passes over it for the backup.
    missing = !text && failure == platform::ReadFailure::Missing;
    problem = text || missing ? std::string() : text.error();
    if (!text) {
        return false;
    }
    // Parsing fills a local map and the store is assigned only after it succeeds, so malformed
    // text leaves the store's contents as they were.
    std::map<std::string, platform::SettingsStore::Value, std::less<>> values;
    if (const auto parsed = platform::FileSettingsStore::Parse(*text, values); !parsed) {
        problem = file.string() + " is unreadable: " + parsed.error();
        return false;
    }
    store.Assign(std::move(values));
    return true;
}

}  // namespace

SaveReader::Status SaveReader::Load(const std::filesystem::path& settingsFile, std::string& error) {
    error.clear();
    m_MainName = settingsFile.filename().string();
    const std::filesystem::path backupFile = platform::FileSettingsStore::BackupPathFor(settingsFile);
    m_BackupName = backupFile.filename().string();
    bool missing = false;
    m_HasMain = ReadSettingsFile(settingsFile, m_Store, m_MainProblem, missing);
    bool backupMissing = false;
    std::string backupProblem;
    m_HasBackup = ReadSettingsFile(backupFile, m_Backup, backupProblem, backupMissing);
    if (!m_HasMain && missing) {
        m_MainProblem = "no settings file at " + settingsFile.string();
    }
    // NoFile takes two absent files; one absent and one malformed gives BadData. The error text is
    // the main file's problem in both cases.
    if (!m_HasMain && !m_HasBackup) {
        error = m_MainProblem;
        return missing && backupMissing ? Status::NoFile : Status::BadData;
    }
    // Without key material ReadFrom answers Missing for every key, which would look like a file
    // holding no records, so the cause is reported here.
    if (SecurityPlayerPrefs::Keys() == nullptr) {
        error = SecurityPlayerPrefs::KeyMaterialError();
        return Status::BadData;
    }
    error = m_HasMain ? std::string() : m_MainProblem;
    return Status::Ok;
}

std::vector<SaveReader::KeyLine> SaveReader::Keys() const {
    std::vector<KeyLine> lines;
    for (const auto& [key, value] : (m_HasMain ? m_Store : m_Backup).Snapshot()) {
        // The index follows the order of the alternatives in SettingsStore::Value, so reordering
        // them would mislabel the kinds.
        KeyLine line{key, value.index() == 0 ? "int" : value.index() == 1 ? "float" : "string", ""};
        for (const std::string_view known : kKnownSecureKeys) {
            // A hash cannot be turned back into its name, so each known name is hashed the same
            // way and compared with the stored key.
            if (key == SecurityPlayerPrefs::StoredKeyName(known)) {
                line.note = "secure: " + std::string(known);
            }
        }
        const bool looksHashed = key.size() == 32 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
                                     return std::isdigit(c) || (c >= 'a' && c <= 'f');
                                 });
        // Secure values are stored as Base64 text, so a number under a 32-digit hexadecimal name
        // gets no note.
        if (line.note.empty() && looksHashed && line.kind == "string") {
            line.note = "secure";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

SaveReader::Status SaveReader::ReadGeneration(platform::SettingsStore& store, std::string_view key,
                                                    std::optional<platform::OrderedJson>& record,
                                                    std::string& problem) {
    std::string value;
    switch (SecurityPlayerPrefs::ReadFrom(store, key, value, problem)) {
        case SecurityPlayerPrefs::ReadStatus::Missing:
            return Status::NoFile;
        case SecurityPlayerPrefs::ReadStatus::Damaged:
            return Status::BadData;
        case SecurityPlayerPrefs::ReadStatus::Ok:
            break;
    }
    try {
        record = platform::OrderedJson::parse(value);
    } catch (const platform::OrderedJson::parse_error& e) {
        // Only the position: the parser's message would quote the decrypted text.
        problem = "is not valid JSON (at byte " + std::to_string(e.byte) + ")";
        return Status::BadData;
    }
    return Status::Ok;
}

SaveReader::Status SaveReader::SecureRecord(std::string_view key,
                                                  std::optional<platform::OrderedJson>& record,
                                                  std::string& error, std::string& source) {
    record.reset();
    error.clear();
    const std::string name(key);
    std::string why = m_MainProblem;
    if (m_HasMain) {
        std::string problem;
        const Status status = ReadGeneration(m_Store, key, record, problem);
        // A readable main file that lacks the record settles the question: NoFile is returned and
        // the backup's older copy is not shown. Only damage leads on to the backup.
        if (status != Status::BadData) {
            source = m_MainName;
            return status;
        }
        // The problem is a sentence fragment, giving for example "stored PlayerData in
        // settings.json fails its check". The same text becomes part of `source` if the backup's
        // copy is intact.
        why = "stored " + name + " in " + m_MainName + " " + problem;
    }
    if (m_HasBackup) {
        std::string problem;
        record.reset();
        const Status status = ReadGeneration(m_Backup, key, record, problem);
        if (status == Status::Ok) {
            source = m_BackupName + " (backup; " + why + ")";
            return status;
        }
        if (status == Status::BadData) {
            why += "; in " + m_BackupName + " it " + problem;
        }
    }
    record.reset();
    source.clear();
    error = why;
    return m_HasMain ? Status::BadData : Status::NoFile;
}

}  // namespace Orlix
