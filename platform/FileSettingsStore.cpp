#include "platform/FileSettingsStore.h"

#include <nlohmann/json.hpp>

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

bool IsValidUtf8(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

Json FloatToJson(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    return static_cast<double>(value);
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

std::string ParseEntry(const Json& entry, std::map<std::string, SettingsStore::Value, std::less<>>& values) {
    if (!entry.is_object()) {
        return "an entry is not an object";
    }
    std::string key;
    if (const auto it = entry.find("key"); it != entry.end() && it->is_string()) {
        key = it->get<std::string>();
    } else if (const auto raw = entry.find("keyBase64"); raw != entry.end() && raw->is_string()) {
        auto decoded = crypto::Base64Decode(raw->get_ref<const std::string&>());
        if (!decoded) {
            return "an entry's keyBase64 is not Base64";
        }
        key = std::move(*decoded);
    } else {
        return "an entry has no key";
    }
    const std::string where = " (key \"" + key + "\")";
    if (entry.size() != 2) {
        return "an entry does not hold exactly one value" + where;
    }
    if (const auto it = entry.find("int"); it != entry.end()) {
        if (!it->is_number_integer()) {
            return "an int entry is not an integer" + where;
        }
        const auto v = it->get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            return "an int entry is out of range" + where;
        }
        values.insert_or_assign(key, SettingsStore::Value(static_cast<std::int32_t>(v)));
    } else if (const auto f = entry.find("float"); f != entry.end()) {
        float v = 0.0f;
        if (f->is_number()) {
            v = static_cast<float>(f->get<double>());
        } else if (*f == "nan") {
            v = std::numeric_limits<float>::quiet_NaN();
        } else if (*f == "inf") {
            v = std::numeric_limits<float>::infinity();
        } else if (*f == "-inf") {
            v = -std::numeric_limits<float>::infinity();
        } else {
            return "a float entry is not a number" + where;
        }
        values.insert_or_assign(key, SettingsStore::Value(v));
    } else if (const auto s = entry.find("string"); s != entry.end()) {
        if (!s->is_string()) {
            return "a string entry is not a string" + where;
        }
        values.insert_or_assign(key, SettingsStore::Value(s->get<std::string>()));
    } else if (const auto b = entry.find("base64"); b != entry.end()) {
        auto decoded = b->is_string() ? crypto::Base64Decode(b->get_ref<const std::string&>()) : std::nullopt;
        if (!decoded) {
            return "a base64 entry is not Base64" + where;
        }
        values.insert_or_assign(key, SettingsStore::Value(std::move(*decoded)));
    } else {
        return "an entry has no value of a known kind" + where;
    }
    return {};
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::filesystem::path file) : m_File(std::move(file)) {
    Load();
}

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

std::string FileSettingsStore::Parse(const std::string& text,
                                     std::map<std::string, Value, std::less<>>& values) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        return "not valid JSON";
    }
    if (!doc.is_object() || doc.value("format", std::string()) != kFormat) {
        return "not an Orlix Pour settings file";
    }
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<int>() != kVersion) {
        return "unsupported settings file version";
    }
    const auto list = doc.find("values");
    if (list == doc.end() || !list->is_array()) {
        return "no value list";
    }
    values.clear();
    for (const auto& entry : *list) {
        if (std::string error = ParseEntry(entry, values); !error.empty()) {
            values.clear();
            return error;
        }
    }
    return {};
}

void FileSettingsStore::Load() {
    m_LoadError.clear();
    m_MovedAside.clear();
    RemoveStaleAtomicTemps(m_File);

    bool missing = false;
    const auto text = ReadWholeFile(m_File, m_LoadError, missing);
    if (missing) {
        m_LastLoad = LoadResult::Missing;
        Replace({});
        return;
    }
    std::map<std::string, Value, std::less<>> values;
    if (text) {
        m_LoadError = Parse(*text, values);
    }
    if (m_LoadError.empty()) {
        Replace(std::move(values));
        m_LastLoad = LoadResult::Loaded;
        return;
    }
    Replace({});
    if (MoveAside()) {
        m_LastLoad = LoadResult::MovedAside;
        LogError("settings file " + m_File.string() + " is unreadable (" + m_LoadError + "); kept as " +
                 m_MovedAside.string() + ", starting with empty settings");
    } else {
        m_LastLoad = LoadResult::CannotMove;
        LogError("settings file " + m_File.string() + " is unreadable (" + m_LoadError +
                 ") and cannot be moved aside; starting with empty settings, saves refused until it can be");
    }
}

bool FileSettingsStore::MoveAside() {
    const std::string base = m_File.string() + ".unreadable-" + TimeStamp();
    std::filesystem::path target = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(target, ec) && n < 1000; ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::filesystem::rename(m_File, target, ec);
    if (ec) {
        return false;
    }
    m_MovedAside = target;
    return true;
}

bool FileSettingsStore::Save() {
    if (m_LastLoad == LoadResult::CannotMove) {
        // The unreadable file may still be recoverable by hand; it is never overwritten.
        if (!MoveAside()) {
            LogError("settings not saved: unreadable file " + m_File.string() +
                     " still cannot be moved aside");
            return false;
        }
        m_LastLoad = LoadResult::MovedAside;
    }
    const std::string error = WriteFileAtomically(m_File, Serialize(Snapshot()));
    if (!error.empty()) {
        LogError("settings not saved: " + error);
        return false;
    }
    return true;
}

}  // namespace platform
