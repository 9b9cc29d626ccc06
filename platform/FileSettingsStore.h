// The settings store of the desktop build: loaded from one JSON file at construction, written back
// atomically by Save().
//
// File form: {"format": "orlix-pour-settings", "version": 1, "values": [entry, ...]} where each entry
// is {"key": K, KIND: V} with KIND one of "int", "float", "string"; a float that is not finite is the
// text "nan", "inf" or "-inf"; a key or string that is not valid UTF-8 is written as "keyBase64" or
// "base64" instead.
//
// Generations: before each save replaces the file, the last file known to be good is written beside
// it as the backup generation (BackupPath(), in the same atomic way). Known good means: it parses, and
// every value named by RequireChecks() that it holds either passed its reader's check (RecordChecked)
// or was written by this process. A save made before the records were read (the consent step saves
// first) therefore never replaces the backup with a file whose records nobody has checked yet. A file
// that cannot be parsed, or is not a regular file, or is larger than kMaxFileBytes, is moved aside
// (renamed with a time stamp, never deleted) with one error line, and the store starts from the backup
// when that one reads, else empty. A missing file beside a backup that reads starts from the backup. A file the process may not read (permissions) is
// not damage: it is left where it is, the error says so, and saves are refused so that the progress
// in it is never overwritten. A settings file that is a symbolic link is saved through to its target.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileOps.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Result.h"
#include "platform/SettingsStore.h"

namespace platform {

class FileSettingsStore final : public SettingsStore {
public:
    enum class LoadResult {
        Missing,     // no file and no backup yet: empty store, nothing logged
        Loaded,      // the file was read
        FromBackup,  // unreadable (kept as MovedAsidePath()) or missing: values read from the backup
        MovedAside,  // unreadable, and no backup reads: kept as MovedAsidePath(), store empty
        CannotMove,  // unreadable and could not be renamed: store empty, saves refused until it can be
        Denied,      // the process may not read it: left in place, store empty, saves refused
    };

    // `ops` is borrowed and must outlive the store (tests pass one that fails on purpose).
    explicit FileSettingsStore(std::filesystem::path file, FileOps& ops = RealFileOps());

    // Settings files larger than this are damage (the store reads nothing past it).
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    // The stored keys whose values must pass a reader's check before a file holding them may become
    // the backup generation (the secure names of the player and the service record).
    void RequireChecks(std::vector<std::string> keys);
    void RecordChecked(std::string_view key) override;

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

protected:
    void OnValueWritten(std::string_view key) override;

private:
    // Marks the value `key` holds now as checked (or written by this process).
    void Trust(std::string_view key);
    // Whether every required value in `values` is one that was checked or written.
    bool IsTrusted(const std::map<std::string, Value, std::less<>>& values) const;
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
    // m_GoodBytes parsed, to tell whether it may become the backup.
    std::map<std::string, Value, std::less<>> m_GoodValues;
    // The settings file's bytes as loaded (what KeepDamagedAside copies); empty when not read from it.
    std::string m_LoadedBytes;
    // The bytes the backup file holds (empty when there is none or it does not read).
    std::string m_BackupBytes;
    std::vector<std::string> m_Required;
    // Per required key, the last few values that passed their check or were written by this process.
    std::map<std::string, std::vector<Value>, std::less<>> m_Trusted;
    std::unique_ptr<MemorySettingsStore> m_Backup;
    int m_SaveAttempts = 0;
    int m_SavesWritten = 0;
};

}  // namespace platform
