/*
 * Loads a settings file into an in-memory store, then lists its entries or decodes one secure
 * record from that copy. Load() comes first: it fills the store and confirms that the key material
 * for secure entries is available. Keys() and SecureRecord() then work on the store alone and do
 * not go back to the file.
 */
#include "player/SaveInspector.h"

#include <algorithm>
#include <cctype>

#include "platform/AtomicFile.h"
#include "platform/FileSettingsStore.h"
#include "player/SecurityPlayerPrefs.h"

SaveInspector::Status SaveInspector::Load(const std::filesystem::path& settingsFile, std::string& error) {
    bool missing = false;
    const auto text = platform::ReadWholeFile(settingsFile, error, missing);
    if (missing) {
        error = "no settings file at " + settingsFile.string();
        return Status::NoFile;
    }
    if (!text) {
        return Status::BadData;
    }
    // Parsing goes into a temporary map, so a file that does not parse leaves the entries of an
    // earlier Load() in place.
    std::map<std::string, platform::SettingsStore::Value, std::less<>> values;
    if (const std::string problem = platform::FileSettingsStore::Parse(*text, values); !problem.empty()) {
        error = settingsFile.string() + " is unreadable: " + problem;
        return Status::BadData;
    }
    // Clearing first keeps entries of a previously loaded file from mixing with the new ones.
    m_Store.DeleteAll();
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            m_Store.SetInt(key, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            m_Store.SetFloat(key, *f);
        } else {
            m_Store.SetString(key, std::get<std::string>(value));
        }
    }
    // Checked last, so after this failure the store is already filled and the plain entries can
    // still be listed.
    if (SecurityPlayerPrefs::Keys() == nullptr) {
        error = SecurityPlayerPrefs::KeyMaterialError();
        return Status::BadData;
    }
    return Status::Ok;
}

std::vector<SaveInspector::KeyLine> SaveInspector::Keys() const {
    std::vector<KeyLine> lines;
    for (const auto& [key, value] : m_Store.Snapshot()) {
        KeyLine line{key, value.index() == 0 ? "int" : value.index() == 1 ? "float" : "string", ""};
        // A hash cannot be turned back into its name, so each known name is hashed the same way
        // and compared with the stored key.
        for (const std::string_view known : kKnownSecureKeys) {
            if (key == SecurityPlayerPrefs::StoredKeyName(known)) {
                line.note = "secure: " + std::string(known);
            }
        }
        // 32 lower-case hexadecimal digits is the shape of an MD5 key name. The shape alone is
        // only a hint, so the note is given just to text entries that no known name has matched.
        const bool looksHashed = key.size() == 32 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
                                     return std::isdigit(c) || (c >= 'a' && c <= 'f');
                                 });
        if (line.note.empty() && looksHashed && line.kind == "string") {
            line.note = "secure";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

SaveInspector::Status SaveInspector::SecureRecord(std::string_view key,
                                                  std::optional<platform::OrderedJson>& record,
                                                  std::string& error) {
    record.reset();
    SecurityPlayerPrefs prefs(m_Store);
    std::string value;
    std::string problem;
    switch (prefs.ReadSecurityValue(key, value, problem)) {
        case SecurityPlayerPrefs::ReadStatus::Missing:
            return Status::NoFile;
        case SecurityPlayerPrefs::ReadStatus::Damaged:
            // The problem text is a predicate, so the parts join into a sentence such as "stored
            // PlayerData fails its check".
            error = "stored " + std::string(key) + " " + problem;
            return Status::BadData;
        case SecurityPlayerPrefs::ReadStatus::Ok:
            break;
    }
    try {
        record = platform::OrderedJson::parse(value);
    } catch (const platform::OrderedJson::exception& e) {
        error = "stored " + std::string(key) + " is not valid JSON: " + e.what();
        return Status::BadData;
    }
    return Status::Ok;
}
