/*
 * Keeps the settings in memory and mirrors them to a JSON file with one older generation beside
 * it. Loading reads the backup first, then the main file, and falls back to the backup when the
 * main file is missing or unreadable. Saving first turns the file about to be replaced into the
 * backup, provided its bytes are known good and its required keys hold checked values, then writes
 * the new file. m_GoodBytes and m_GoodValues describe that known-good main file and change
 * together after a successful save.
 */
#include "platform/FileSettingsStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Crypto.h"
#include "platform/Log.h"

namespace platform {
namespace {

constexpr const char* kFormat = "orlix-pour-settings";
constexpr int kVersion = 1;

using Json = nlohmann::json;

// The JSON writer throws type_error on a string that is not valid UTF-8, so a trial dump serves as
// the test. Serialize uses it to choose between plain text and Base64.
bool IsValidUtf8(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

// JSON has no NaN or infinity and the library would write null, which ParseEntry refuses; these
// three texts are what it reads back. Other floats widen to double exactly, so the cast back on
// loading gives the same float.
Json FloatToJson(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    return static_cast<double>(value);
}

// Local time to the second, 15 characters long. Two calls within one second give the same text,
// which is why AsideName adds a counter.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Reads one element of the value list into the map. It mirrors Serialize: a key as text or Base64,
// plus one value whose field name tells its kind. When a key occurs twice the later entry wins,
// even if its kind differs.
Result<void> ParseEntry(const Json& entry, std::map<std::string, SettingsStore::Value, std::less<>>& values) {
    if (!entry.is_object()) {
        return Fail("an entry is not an object");
    }
    std::string key;
    if (const auto it = entry.find("key"); it != entry.end() && it->is_string()) {
        key = it->get<std::string>();
    } else if (const auto raw = entry.find("keyBase64"); raw != entry.end() && raw->is_string()) {
        auto decoded = crypto::Base64Decode(raw->get_ref<const std::string&>());
        if (!decoded) {
            return Fail("an entry's keyBase64 is not Base64");
        }
        key = std::move(*decoded);
    } else {
        return Fail("an entry has no key");
    }
    const std::string where = " (key \"" + key + "\")";
    // The key and one value make two fields. An entry with both an int and a float has three and
    // is refused, so the order of the tests below never decides which value counts.
    if (entry.size() != 2) {
        return Fail("an entry does not hold exactly one value" + where);
    }
    if (const auto it = entry.find("int"); it != entry.end()) {
        // A number written as 5.0 is a float to the JSON reader and is refused here.
        if (!it->is_number_integer()) {
            return Fail("an int entry is not an integer" + where);
        }
        const auto v = it->get<std::int64_t>();
        // 2147483648 is refused here; the cast below would otherwise turn it into a negative
        // number.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            return Fail("an int entry is out of range" + where);
        }
        values.insert_or_assign(key, SettingsStore::Value(static_cast<std::int32_t>(v)));
    } else if (const auto f = entry.find("float"); f != entry.end()) {
        float v = 0.0f;
        // Whole numbers are accepted too, so 3 reads as 3.0.
        if (f->is_number()) {
            v = static_cast<float>(f->get<double>());
        } else if (*f == "nan") {
            v = std::numeric_limits<float>::quiet_NaN();
        } else if (*f == "inf") {
            v = std::numeric_limits<float>::infinity();
        } else if (*f == "-inf") {
            v = -std::numeric_limits<float>::infinity();
        } else {
            return Fail("a float entry is not a number" + where);
        }
        values.insert_or_assign(key, SettingsStore::Value(v));
    } else if (const auto s = entry.find("string"); s != entry.end()) {
        if (!s->is_string()) {
            return Fail("a string entry is not a string" + where);
        }
        values.insert_or_assign(key, SettingsStore::Value(s->get<std::string>()));
    } else if (const auto b = entry.find("base64"); b != entry.end()) {
        auto decoded = b->is_string() ? crypto::Base64Decode(b->get_ref<const std::string&>()) : std::nullopt;
        if (!decoded) {
            return Fail("a base64 entry is not Base64" + where);
        }
        values.insert_or_assign(key, SettingsStore::Value(std::move(*decoded)));
    } else {
        return Fail("an entry has no value of a known kind" + where);
    }
    return Ok();
}

}  // namespace

// Loads at once, so a new store is ready to read. The ops object is used again by later saves and
// must outlive the store.
FileSettingsStore::FileSettingsStore(std::filesystem::path file, FileOps& ops)
    : m_File(std::move(file)), m_Ops(ops) {
    Load();
}

std::filesystem::path FileSettingsStore::BackupPathFor(const std::filesystem::path& file) {
    std::filesystem::path backup = file;
    // Appends to the whole name instead of replacing the extension: settings.json gives
    // settings.json.bak.
    backup += ".bak";
    return backup;
}

// The map is walked in key order, so equal values always give equal bytes. Save relies on this
// when it compares the new text with the old to see whether anything changed.
std::string FileSettingsStore::Serialize(const std::map<std::string, Value, std::less<>>& values) {
    Json list = Json::array();
    for (const auto& [key, value] : values) {
        Json entry = Json::object();
        if (IsValidUtf8(key)) {
            entry["key"] = key;
        } else {
            entry["keyBase64"] = crypto::Base64Encode(key);
        }
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            entry["int"] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            entry["float"] = FloatToJson(*f);
        } else {
            // What is neither int nor float must be a string; std::get throws for anything else. A
            // new kind of value needs a branch here and a matching one in ParseEntry.
            const auto& s = std::get<std::string>(value);
            if (IsValidUtf8(s)) {
                entry["string"] = s;
            } else {
                entry["base64"] = crypto::Base64Encode(s);
            }
        }
        list.push_back(std::move(entry));
    }
    Json doc = Json::object();
    doc["format"] = kFormat;
    doc["version"] = kVersion;
    doc["values"] = std::move(list);
    return doc.dump(1, '\t') + "\n";
}

Result<void> FileSettingsStore::Parse(const std::string& text,
                                      std::map<std::string, Value, std::less<>>& values) {
    // The JSON reader would stop at a NUL byte and silently drop what follows.
    if (text.find('\0') != std::string::npos) {
        // Serialize writes a NUL inside a string as an escape, so its own output never trips this
        // test.
        return Fail("holds a NUL byte");
    }
    // The last argument turns exceptions off; bad input comes back as a discarded value instead.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        return Fail("not valid JSON");
    }
    const auto format = doc.is_object() ? doc.find("format") : doc.end();
    if (!doc.is_object() || format == doc.end() || !format->is_string() || *format != kFormat) {
        return Fail("not an Orlix Pour settings file");
    }
    const auto version = doc.find("version");
    // Only this exact version is read. In Load, a file of any other version is treated like a
    // damaged one and moved aside.
    if (version == doc.end() || !version->is_number_integer() || version->get<int>() != kVersion) {
        return Fail("unsupported settings file version");
    }
    const auto list = doc.find("values");
    if (list == doc.end() || !list->is_array()) {
        return Fail("no value list");
    }
    values.clear();
    for (const auto& entry : *list) {
        if (auto parsed = ParseEntry(entry, values); !parsed) {
            // One bad entry rejects the whole file, so a caller never gets half of the settings.
            values.clear();
            return parsed;
        }
    }
    return Ok();
}

// Fills m_Backup and m_BackupBytes together, and only after the text has parsed; otherwise both
// stay empty. A missing backup is normal and passes without a warning.
void FileSettingsStore::LoadBackup() {
    m_Backup.reset();
    m_BackupBytes.clear();
    ReadFailure failure{};
    const auto text = ReadWholeFile(BackupPath(), &failure, m_Ops, kMaxFileBytes);
    std::map<std::string, Value, std::less<>> values;
    if (!text) {
        if (failure != ReadFailure::Missing) {
            LogWarning("backup settings file unusable: " + text.error());
        }
        return;
    }
    if (const auto parsed = Parse(*text, values); !parsed) {
        LogWarning("backup settings file " + BackupPath().string() + " is unreadable (" + parsed.error() + ")");
        return;
    }
    m_BackupBytes = *text;
    m_Backup = std::make_unique<MemorySettingsStore>();
    m_Backup->Assign(std::move(values));
}

// Names the keys whose values must have been checked before a file can become the backup. Set it
// before recording checks, because Trust ignores keys that are not listed.
void FileSettingsStore::RequireChecks(std::vector<std::string> keys) {
    m_Required = std::move(keys);
}

// Remembers the key's current value as a good one. Several values are kept per key because the
// file on disk and the values in memory can differ until the next save.
void FileSettingsStore::Trust(std::string_view key) {
    if (std::find(m_Required.begin(), m_Required.end(), key) == m_Required.end()) {
        return;
    }
    const auto value = Find(key);
    if (!value) {
        return;
    }
    auto& trusted = m_Trusted[std::string(key)];
    if (std::find(trusted.begin(), trusted.end(), *value) != trusted.end()) {
        return;
    }
    // The file on disk and the next one to be written are all that is ever asked about.
    constexpr std::size_t kKept = 4;
    // The oldest goes first: after 1, 2, 3, 4 and 5 have been recorded, 2 to 5 remain.
    if (trusted.size() >= kKept) {
        trusted.erase(trusted.begin());
    }
    trusted.push_back(*value);
}

void FileSettingsStore::RecordChecked(std::string_view key) {
    Trust(key);
}

// A written value counts as checked straight away. Trust looks it up in the store, so the new
// value must already be in place when this runs.
void FileSettingsStore::OnValueWritten(std::string_view key) {
    Trust(key);
}

// A listed key missing from the values passes, but one that is present must equal a remembered
// value. With no listed keys, any values pass.
bool FileSettingsStore::IsTrusted(const std::map<std::string, Value, std::less<>>& values) const {
    return std::all_of(m_Required.begin(), m_Required.end(), [&](const std::string& key) {
        const auto value = values.find(key);
        if (value == values.end()) {
            return true;
        }
        const auto trusted = m_Trusted.find(key);
        return trusted != m_Trusted.end() &&
               std::find(trusted->second.begin(), trusted->second.end(), value->second) != trusted->second.end();
    });
}

// Starts from a clean slate and ends in one of six states in m_LastLoad, which later decides
// whether Save may touch the file. The backup is read first because two of the paths below fall
// back on it.
void FileSettingsStore::Load() {
    m_LoadError.clear();
    m_MovedAside.clear();
    m_GoodBytes.clear();
    m_GoodValues.clear();
    m_LoadedBytes.clear();
    RemoveStaleAtomicTemps(ResolveLinks(m_File));
    RemoveStaleAtomicTemps(BackupPath());
    LoadBackup();

    ReadFailure failure{};
    const auto text = ReadWholeFile(m_File, &failure, m_Ops, kMaxFileBytes);
    if (!text && failure == ReadFailure::Missing) {
        if (m_Backup) {
            // Lost by hand or by a tool: the backup generation is the newest progress there is.
            m_LastLoad = LoadResult::FromBackup;
            Replace(m_Backup->Snapshot());
            // With the good bytes equal to the backup bytes, the next save sees that the backup is
            // already current and does not rewrite it.
            m_GoodBytes = m_BackupBytes;
            m_GoodValues = m_Backup->Snapshot();
            LogError("settings file " + m_File.string() + " is missing; the settings were read from the backup " +
                     BackupPath().string());
            return;
        }
        m_LastLoad = LoadResult::Missing;
        Replace({});
        return;
    }
    if (!text && failure == ReadFailure::Denied) {
        // Not damage: the file is probably fine and only its permissions are wrong (a run with sudo).
        m_LastLoad = LoadResult::Denied;
        // The backup is not used here even if it was read. Save refuses for as long as this state
        // lasts, so the empty values never reach the disk.
        Replace({});
        LogError("settings file " + m_File.string() +
                 " cannot be read: permission denied; it is left as it " +
                 "is and nothing will be saved this run; give it back to your user to keep the progress");
        return;
    }
    std::map<std::string, Value, std::less<>> values;
    if (!text) {
        // A read failure of any other kind, unlike a missing or denied file, is handled as damage,
        // the same as text that does not parse.
        m_LoadError = text.error();
    } else if (const auto parsed = Parse(*text, values); !parsed) {
        m_LoadError = parsed.error();
    }
    if (m_LoadError.empty()) {
        // Copied before the move on the next line empties the map.
        m_GoodValues = values;
        Replace(std::move(values));
        m_GoodBytes = *text;
        // Stays as read while m_GoodBytes moves on with each save, so KeepDamagedAside can still
        // copy the original text later.
        m_LoadedBytes = *text;
        m_LastLoad = LoadResult::Loaded;
        return;
    }
    Replace({});
    // The unreadable file has to be out of the way before any save, or its content would be
    // overwritten. If the move fails, Save tries it again.
    if (!MoveAside()) {
        m_LastLoad = LoadResult::CannotMove;
        LogError("settings file " + m_File.string() + " is unreadable (" + m_LoadError +
                 ") and cannot be moved aside; starting with empty settings, saves refused until it can be");
        return;
    }
    if (m_Backup) {
        m_LastLoad = LoadResult::FromBackup;
        Replace(m_Backup->Snapshot());
        m_GoodBytes = m_BackupBytes;
        m_GoodValues = m_Backup->Snapshot();
        LogError("settings file " + m_File.string() + " is unreadable (" + m_LoadError + "); kept as " +
                 m_MovedAside.string() + ", the settings were read from the backup " + BackupPath().string());
        return;
    }
    m_LastLoad = LoadResult::MovedAside;
    LogError("settings file " + m_File.string() + " is unreadable (" + m_LoadError + "); kept as " +
             m_MovedAside.string() + ", no backup reads, starting with empty settings");
}

// Builds an unused name beside the settings file from the tag and the time. If the plain name is
// taken, "-1", "-2" and so on are tried.
std::filesystem::path FileSettingsStore::AsideName(const char* tag) const {
    const std::string base = m_File.string() + "." + tag + "-" + TimeStamp();
    std::filesystem::path target = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(target, ec) && n < 1000; ++n) {
        target = base + "-" + std::to_string(n);
    }
    return target;
}

bool FileSettingsStore::MoveAside() {
    const std::filesystem::path target = AsideName("unreadable");
    std::error_code ec;
    // The target is in the same folder, so this only renames and copies no data.
    std::filesystem::rename(m_File, target, ec);
    if (ec) {
        return false;
    }
    m_MovedAside = target;
    return true;
}

// For a file that parsed but holds a value found to be bad. It copies the text as loaded, not the
// current values. A copy that fails leaves m_DamagedCopy empty, so a later call tries again.
void FileSettingsStore::KeepDamagedAside(std::string_view why) {
    if (!m_DamagedCopy.empty() || m_LoadedBytes.empty()) {
        // Already kept, or the values did not come from the settings file (read from the backup).
        m_GoodBytes.clear();
        return;
    }
    const std::filesystem::path copy = AsideName("damaged");
    if (const auto written = WriteFileAtomically(copy, m_LoadedBytes, m_Ops); !written) {
        LogError("a copy of the settings file with a damaged value cannot be kept aside: " + written.error());
    } else {
        m_DamagedCopy = copy;
        LogWarning("settings file kept as " + copy.string() + " because " + std::string(why));
    }
    // Whether or not the copy worked, the damaged file must never become the backup generation.
    m_GoodBytes.clear();
}

// The store keeps ownership, and the result is null when there is no backup. Saves refresh this
// same object, so the pointer outlasts them.
SettingsStore* FileSettingsStore::Backup() {
    return m_Backup.get();
}

std::string FileSettingsStore::GenerationName(bool backup) const {
    return (backup ? BackupPath() : m_File).filename().string();
}

// Every call counts as an attempt, refused ones included; m_SavesWritten grows only when the main
// file was written.
bool FileSettingsStore::Save() {
    ++m_SaveAttempts;
    if (m_LastLoad == LoadResult::Denied) {
        LogError("settings not saved: " + m_File.string() +
                 " could not be read (permission denied) and is not overwritten");
        return false;
    }
    if (m_LastLoad == LoadResult::CannotMove) {
        // The unreadable file may still be recoverable by hand; it is never overwritten.
        if (!MoveAside()) {
            LogError("settings not saved: unreadable file " + m_File.string() +
                     " still cannot be moved aside");
            return false;
        }
        // The move is done, so later saves skip this step.
        m_LastLoad = LoadResult::MovedAside;
    }
    // One snapshot supplies both the bytes and the values, so the pair recorded at the end belongs
    // together.
    auto values = Snapshot();
    std::string bytes = Serialize(values);
    // With A on disk, saving B makes A the backup. Saving B again changes nothing there, since the
    // old and new bytes match; without that test the backup would become B as well and A would be
    // lost. Bytes already in the backup are not written twice, and a file holding an unchecked
    // value for a required key never replaces it.
    if (!m_GoodBytes.empty() && m_GoodBytes != m_BackupBytes && m_GoodBytes != bytes && IsTrusted(m_GoodValues)) {
        // The file about to be replaced is known good: it becomes the backup generation first.
        if (const auto written = WriteFileAtomically(BackupPath(), m_GoodBytes, m_Ops); written) {
            m_BackupBytes = m_GoodBytes;
            std::map<std::string, Value, std::less<>> values;
            (void)Parse(m_BackupBytes, values);  // known good: read or written by this store
            if (!m_Backup) {
                m_Backup = std::make_unique<MemorySettingsStore>();
            }
            m_Backup->Assign(std::move(values));
        } else {
            // A backup that cannot be written does not stop the save; the previous generation
            // stays recorded.
            LogWarning("backup settings not refreshed: " + written.error());
        }
    }
    // Written after the backup, so an interruption between the two leaves the old file in place
    // under both names.
    if (const auto written = WriteFileAtomically(m_File, bytes, m_Ops); !written) {
        LogError("settings not saved: " + written.error());
        return false;
    }
    // Updated only after a successful write: a failed save returns earlier and leaves these
    // describing the last good file.
    m_GoodBytes = std::move(bytes);
    m_GoodValues = std::move(values);
    ++m_SavesWritten;
    return true;
}

}  // namespace platform
