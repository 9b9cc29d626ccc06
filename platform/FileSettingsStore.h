// The settings store of the desktop build: loaded from one JSON file at construction, written back
// atomically by Save().
//
// File form: {"format": "orlix-pour-settings", "version": 1, "values": [entry, ...]} where each entry
// is {"key": K, KIND: V} with KIND one of "int", "float", "string"; a float that is not finite is the
// text "nan", "inf" or "-inf"; a key or string that is not valid UTF-8 is written as "keyBase64" or
// "base64" instead.
//
// Generations: before each save replaces the file, the last file known to be good is written beside
// it as the backup generation (BackupPath(), in the same atomic way). A file that cannot be parsed is
// moved aside (renamed with a time stamp, never deleted) with one error line, and the store starts
// from the backup when that one reads, else empty. A file the process may not read (permissions) is
// not damage: it is left where it is, the error says so, and saves are refused so that the progress
// in it is never overwritten. A settings file that is a symbolic link is saved through to its target.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/FileOps.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Result.h"
#include "platform/SettingsStore.h"

namespace platform {

class FileSettingsStore final : public SettingsStore {
public:
    enum class LoadResult {
        Missing,     // no file yet: empty store, nothing logged
        Loaded,      // the file was read
        FromBackup,  // unreadable: kept as MovedAsidePath(), values read from the backup generation
        MovedAside,  // unreadable, and no backup reads: kept as MovedAsidePath(), store empty
        CannotMove,  // unreadable and could not be renamed: store empty, saves refused until it can be
        Denied,      // the process may not read it: left in place, store empty, saves refused
    };

    // `ops` is borrowed and must outlive the store (tests pass one that fails on purpose).
    explicit FileSettingsStore(std::filesystem::path file, FileOps& ops = RealFileOps());

    bool Save() override;
    SettingsStore* Backup() override;
    void KeepDamagedAside(std::string_view why) override;
    std::string GenerationName(bool backup) const override;

    // settings.json.bak beside the file.
    static std::filesystem::path BackupPathFor(const std::filesystem::path& file);
    std::filesystem::path BackupPath() const { return BackupPathFor(m_File); }

    const std::filesystem::path& File() const { return m_File; }
    LoadResult LastLoad() const { return m_LastLoad; }
    const std::filesystem::path& MovedAsidePath() const { return m_MovedAside; }
    // Why the file was unreadable (empty after a clean load).
    const std::string& LoadError() const { return m_LoadError; }
    // Where KeepDamagedAside put its copy (empty until it has).
    const std::filesystem::path& DamagedCopyPath() const { return m_DamagedCopy; }
    // Saves asked for and saves written in this run.
    int SaveAttempts() const { return m_SaveAttempts; }
    int SavesWritten() const { return m_SavesWritten; }

    // The file's bytes for a map of values, and the reverse; exposed for tools and tests.
    static std::string Serialize(const std::map<std::string, Value, std::less<>>& values);
    // Fills `values`, or fails with what is wrong with the text.
    static Result<void> Parse(const std::string& text, std::map<std::string, Value, std::less<>>& values);

private:
    void Load();
    void LoadBackup();
    bool MoveAside();
    // A free name "<file>.<tag>-<time stamp>[-n]".
    std::filesystem::path AsideName(const char* tag) const;

    std::filesystem::path m_File;
    FileOps& m_Ops;
    std::filesystem::path m_MovedAside;
    std::filesystem::path m_DamagedCopy;
    std::string m_LoadError;
    LoadResult m_LastLoad = LoadResult::Missing;
    // The bytes of the settings file as last read or written while known to be good; empty when the
    // file on disk is not (missing, damaged, or holding a damaged record). They become the backup.
    std::string m_GoodBytes;
    // The bytes the backup file holds (empty when there is none or it does not read).
    std::string m_BackupBytes;
    std::unique_ptr<MemorySettingsStore> m_Backup;
    int m_SaveAttempts = 0;
    int m_SavesWritten = 0;
};

}  // namespace platform
