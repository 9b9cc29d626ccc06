// The settings store of the desktop build: loaded from one JSON file at construction, written back
// atomically by Save().
//
// File form: {"format": "orlix-pour-settings", "version": 1, "values": [entry, ...]} where each entry
// is {"key": K, KIND: V} with KIND one of "int", "float", "string"; a float that is not finite is the
// text "nan", "inf" or "-inf"; a key or string that is not valid UTF-8 is written as "keyBase64" or
// "base64" instead. A file that cannot be read or parsed is moved aside (renamed with a time stamp,
// never deleted), one error line is logged and the store starts empty.
#pragma once

#include <filesystem>
#include <string>

#include "platform/SettingsStore.h"

namespace platform {

class FileSettingsStore final : public SettingsStore {
public:
    enum class LoadResult {
        Missing,     // no file yet: empty store, nothing logged
        Loaded,      // the file was read
        MovedAside,  // unreadable: kept as MovedAsidePath(), store empty
        CannotMove,  // unreadable and could not be renamed: store empty, saves refused until it can be
    };

    explicit FileSettingsStore(std::filesystem::path file);

    bool Save() override;

    const std::filesystem::path& File() const { return m_File; }
    LoadResult LastLoad() const { return m_LastLoad; }
    const std::filesystem::path& MovedAsidePath() const { return m_MovedAside; }
    // Why the file was unreadable (empty after a clean load).
    const std::string& LoadError() const { return m_LoadError; }

    // The file's bytes for a map of values, and the reverse; exposed for tools and tests.
    static std::string Serialize(const std::map<std::string, Value, std::less<>>& values);
    // Fills `values` and returns an empty string, or returns what is wrong with the text.
    static std::string Parse(const std::string& text, std::map<std::string, Value, std::less<>>& values);

private:
    void Load();
    bool MoveAside();

    std::filesystem::path m_File;
    std::filesystem::path m_MovedAside;
    std::string m_LoadError;
    LoadResult m_LastLoad = LoadResult::Missing;
};

}  // namespace platform
