/*
 * Exercises the settings store against real files: loading, saving, the backup generation, and
 * what happens to files that cannot be used. Opening a store loads at once and records the
 * outcome, so most tests prepare the folder first, construct a store, then inspect its result, its
 * values and the captured log. A save turns the previous file into the backup unless that file is
 * known to be damaged or still has unchecked records. Results on disk are read through a second
 * store or as raw bytes, because the first store would answer from memory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <type_traits>

#include "platform/FileSettingsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using platform::FileSettingsStore;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads raw bytes without parsing, so that a file kept aside can be compared exactly with what
    // was written.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    // Directory iteration has no guaranteed order, so comparing the result with a fixed list is
    // dependable only for a single entry.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        out.push_back(entry.path().filename());
    }
    return out;
}

// Saves `older` under `key`, then `newer`: the file holds `newer` and its backup `older`.
template <class Value>
void SaveTwoGenerations(const std::filesystem::path& file, const char* key, const Value& older, const Value& newer) {
    // Both saves go through one store on a path that has no file yet. The first has nothing to
    // back up; the second moves the first generation into the backup. With 3 and then 4, the file
    // ends at 4 and the backup at 3.
    FileSettingsStore store(file);
    const auto set = [&](const Value& v) {
        if constexpr (std::is_same_v<Value, int>) {
            store.SetInt(key, v);
        } else {
            store.SetString(key, v);
        }
    };
    set(older);
    // A failed assertion here returns from this helper only; the calling test still runs on, with
    // the failure recorded.
    ASSERT_TRUE(store.Save());
    set(newer);
    ASSERT_TRUE(store.Save());
}

}  // namespace

TEST(FileSettingsStore, MissingFileStartsEmptyWithoutComplaint) {
    TempDir dir;
    LogCapture log;
    FileSettingsStore store(dir / "settings.json");
    // Neither the file nor a backup exists here. A missing file beside a backup gives a different
    // result and does log an error.
    EXPECT_EQ(store.LastLoad(), FileSettingsStore::LoadResult::Missing);
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST(FileSettingsStore, SaveAndReloadKeepEveryValueExactly) {
    TempDir dir;
    // The explicit length of 4 keeps the zero byte and the "z" after it; without it the string
    // would end after two bytes.
    const std::string notUtf8("\xff\xfe\x00z", 4);
    {
        FileSettingsStore store(dir / "settings.json");
        store.SetInt("int", std::numeric_limits<std::int32_t>::min());
        store.SetFloat("float", 0.1f);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        store.SetString("text", "h\u00e9llo \"quoted\"\n");
        store.SetString("bytes", notUtf8);
        store.SetString(notUtf8, "under a binary key");
        ASSERT_TRUE(store.Save());
    }
    // A second store has to parse the file, so these values cannot come from the memory of the
    // first one.
    FileSettingsStore again(dir / "settings.json");
    ASSERT_EQ(again.LastLoad(), FileSettingsStore::LoadResult::Loaded) << again.LoadError();
    EXPECT_EQ(again.GetInt("int"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(again.GetFloat("float"), 0.1f);
    // NaN compares unequal to itself, so an equality check would fail even after a correct round
    // trip.
    EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
    EXPECT_EQ(again.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(again.GetString("text"), "h\u00e9llo \"quoted\"\n");
    EXPECT_EQ(again.GetString("bytes"), notUtf8);
    EXPECT_EQ(again.GetString(notUtf8), "under a binary key");
    // Only the settings file itself remains: no temporary file is left behind.
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::filesystem::path>{"settings.json"});
}

TEST(FileSettingsStore, UnreadableFileIsKeptAsideWithOneErrorAndNotOverwritten) {
    // The samples cover torn and empty text, a foreign format, an unknown version, a number too
    // large for 32 bits (5000000000 against a maximum of 2147483647), an entry with two values,
    // and invalid base64.
    const std::vector<std::string> badFiles = {
        "{ torn",
        "",
        R"({"format":"something-else","version":1,"values":[]})",
        R"({"format":"orlix-pour-settings","version":99,"values":[]})",
        R"({"format":"orlix-pour-settings","version":1,"values":[{"key":"a","int":5000000000}]})",
        R"({"format":"orlix-pour-settings","version":1,"values":[{"key":"a","int":1,"string":"x"}]})",
        R"({"format":"orlix-pour-settings","version":1,"values":[{"key":"a","base64":"!!"}]})",
        // A format member of another kind is an unknown file, not an exception.
        R"({"format":1,"version":1,"values":[]})",
        R"({"format":null})",
        R"({"format":[]})",
        "[]",
    };
    for (const auto& bad : badFiles) {
        SCOPED_TRACE(bad);
        TempDir dir;
        WriteText(dir / "settings.json", bad);
        // Capturing starts before the store is constructed because the error is logged while
        // loading.
        LogCapture log;
        FileSettingsStore store(dir / "settings.json");
        // No backup exists in this fresh folder, so the store ends up empty instead of falling
        // back to an older generation.
        EXPECT_EQ(store.LastLoad(), FileSettingsStore::LoadResult::MovedAside);
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_EQ(log.Errors().size(), 1u);
        ASSERT_FALSE(store.MovedAsidePath().empty());
        EXPECT_EQ(ReadText(store.MovedAsidePath()), bad);
        EXPECT_NE(store.MovedAsidePath().filename().string().find("settings.json.unreadable-"),
                  std::string::npos);

        // The original name is free again after the move, so a new save writes there and must
        // leave the moved file untouched.
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadText(store.MovedAsidePath()), bad);
        EXPECT_EQ(FileSettingsStore(dir / "settings.json").GetInt("fresh"), 1);
    }
}

TEST(FileSettingsStore, SecondUnreadableFileInTheSameSecondGetsItsOwnName) {
    TempDir dir;
    WriteText(dir / "settings.json", "first");
    // The path is copied out with auto, so it outlives the temporary store that produced it.
    const auto first = FileSettingsStore(dir / "settings.json").MovedAsidePath();
    WriteText(dir / "settings.json", "second");
    const auto second = FileSettingsStore(dir / "settings.json").MovedAsidePath();
    // If both got the same name, the second move would replace the first file and its content
    // would be lost.
    ASSERT_NE(first, second);
    EXPECT_EQ(ReadText(first), "first");
    EXPECT_EQ(ReadText(second), "second");
}

TEST(FileSettingsStore, FailedSaveIsLoggedAndKeepsValues) {
    TempDir dir;
    // A folder whose "parent" is a regular file cannot be written, even by root.
    WriteText(dir / "blocker", "x");
    FileSettingsStore store(dir / "blocker" / "settings.json");
    store.SetString("kept", "value");
    // Started after construction, so that only messages from the save are counted.
    LogCapture log;
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("settings not saved"), std::string::npos);
    EXPECT_EQ(store.GetString("kept"), "value");
}

TEST(FileSettingsStore, ReadOnlyFolderFailsTheSaveAndLeavesTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root; the regular-file parent case covers failed saves";
    }
    TempDir dir;
    const auto folder = dir / "ro";
    std::filesystem::create_directory(folder);
    {
        FileSettingsStore store(folder / "settings.json");
        store.SetInt("v", 1);
        ASSERT_TRUE(store.Save());
    }
    // Read and execute permission still let the old file be found and loaded, but without write
    // permission no entry can be created or renamed in the folder.
    std::filesystem::permissions(folder,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    FileSettingsStore store(folder / "settings.json");
    store.SetInt("v", 2);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Errors().size(), 1u);
    // Memory keeps the new value 2 after the failed save, while a fresh store below still reads 1
    // from disk.
    EXPECT_EQ(store.GetInt("v"), 2);
    EXPECT_EQ(FileSettingsStore(folder / "settings.json").GetInt("v"), 1);
}

TEST(FileSettingsStore, StaleTemporaryFilesOfAKilledSaveAreCleanedUp) {
    TempDir dir;
    // Both names have the same shape, so age is the only thing that tells the two leftovers apart.
    const auto stale = dir / ".settings.json.AbC123";
    const auto fresh = dir / ".settings.json.XyZ789";
    WriteText(stale, "half");
    WriteText(fresh, "half");
    std::filesystem::last_write_time(stale,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    // Constructing the store is enough to trigger the cleanup; no save is made.
    FileSettingsStore store(dir / "settings.json");
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(fresh));  // may still belong to a save in progress elsewhere
}

TEST(FileSettingsStore, UnreadableFileIsReadFromTheBackupGeneration) {
    TempDir dir;
    const auto file = dir / "settings.json";
    SaveTwoGenerations(file, "level", 3, 4);
    // Confirms that the backup holds 3 before the main file is spoiled, so that a later 3 can only
    // have come from there.
    EXPECT_EQ(FileSettingsStore(FileSettingsStore::BackupPathFor(file)).GetInt("level"), 3);
    WriteText(file, "{ torn by a crash of the disk");
    LogCapture log;
    FileSettingsStore store(file);
    EXPECT_EQ(store.LastLoad(), FileSettingsStore::LoadResult::FromBackup);
    EXPECT_EQ(store.GetInt("level"), 3);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("backup"), std::string::npos);
    // Recovery from the backup still keeps the torn file's bytes aside.
    EXPECT_EQ(ReadText(store.MovedAsidePath()), "{ torn by a crash of the disk");
}

TEST(FileSettingsStore, DamagedDataIsKeptAsideAndNeverBecomesTheBackup) {
    TempDir dir;
    const auto file = dir / "settings.json";
    SaveTwoGenerations<std::string>(file, "record", "good", "damaged");
    const std::string damaged = ReadText(file);
    // This file parses normally, so loading finds nothing wrong with it. The caller has to report
    // that a value inside is bad.
    FileSettingsStore store(file);
    store.KeepDamagedAside("value \"record\" fails its check");
    ASSERT_FALSE(store.DamagedCopyPath().empty());
    EXPECT_EQ(ReadText(store.DamagedCopyPath()), damaged);
    store.SetString("record", "fresh");
    ASSERT_TRUE(store.Save());
    // An ordinary save would have made the "damaged" generation the backup. After the report it is
    // skipped, and the older "good" one stays.
    EXPECT_EQ(FileSettingsStore(store.BackupPath()).GetString("record"), "good");
    EXPECT_EQ(FileSettingsStore(file).GetString("record"), "fresh");
}

TEST(FileSettingsStore, SavesThroughASymlinkToItsTarget) {
    TempDir dir;
    std::filesystem::create_directory(dir / "real");
    const auto target = dir / "real" / "kept.json";
    const auto link = dir / "settings.json";
    {
        FileSettingsStore store(target);
        store.SetInt("v", 1);
        ASSERT_TRUE(store.Save());
    }
    // The link target is relative, so it is resolved from the folder that holds the link, not from
    // the working directory.
    std::filesystem::create_symlink(std::filesystem::path("real") / "kept.json", link);
    FileSettingsStore store(link);
    ASSERT_EQ(store.GetInt("v"), 1);
    store.SetInt("v", 2);
    ASSERT_TRUE(store.Save());
    // Renaming a new file onto the link itself would replace it with a regular file and leave the
    // target at 1.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(FileSettingsStore(target).GetInt("v"), 2);
}

// The consent step saves before any record is read: such a save must not turn a file whose records
// nobody has checked into the backup, while a checked one (or one this process wrote) may become it.
TEST(FileSettingsStore, OnlyAFileWhoseRecordsPassedTheirCheckBecomesTheBackup) {
    TempDir dir;
    const auto file = dir / "settings.json";
    SaveTwoGenerations<std::string>(file, "record", "good", "unchecked");
    // Opens the backup anew on each call, so every check sees what is on disk at that moment.
    const auto backupRecord = [&] { return FileSettingsStore(FileSettingsStore::BackupPathFor(file)).GetString("record"); };
    ASSERT_EQ(backupRecord(), "good");
    {
        FileSettingsStore store(file);
        // Names the records that must be checked or rewritten before the file holding them may
        // become the backup.
        store.RequireChecks({"record"});
        store.SetInt("IS_ACCEPT_CONSENT", 1);
        ASSERT_TRUE(store.Save());
        // By now the file on disk was written by this store, but its record was only carried over
        // from loading. Repeated saves therefore still must not promote it.
        ASSERT_TRUE(store.Save());
        store.SetInt("IS_ACCEPT_CONSENT", 2);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(backupRecord(), "good") << "saved over by a file whose record was never checked";
        store.RecordChecked("record");
        store.SetInt("IS_ACCEPT_CONSENT", 3);
        // The file being replaced holds the record "unchecked" and consent 2. Its record has now
        // passed, so this save makes it the backup.
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(backupRecord(), "unchecked") << "a checked record may become the backup";
    }
    {
        FileSettingsStore store(file);
        store.RequireChecks({"record"});
        // Setting the record counts in place of a check. The first save writes it, and the second
        // turns that file into the backup without any call to RecordChecked.
        store.SetString("record", "written by the game");
        ASSERT_TRUE(store.Save());
        store.SetString("record", "written again");
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(backupRecord(), "written by the game");
    }
}

TEST(FileSettingsStore, AMissingFileBesideAGoodBackupStartsFromTheBackup) {
    TempDir dir;
    const auto file = dir / "settings.json";
    SaveTwoGenerations(file, "level", 12, 13);
    // Only the main file goes; the backup with 12 remains.
    std::filesystem::remove(file);
    LogCapture log;
    FileSettingsStore store(file);
    EXPECT_EQ(store.LastLoad(), FileSettingsStore::LoadResult::FromBackup);
    EXPECT_EQ(store.GetInt("level"), 12);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("is missing"), std::string::npos);
    store.SetInt("level", 14);
    ASSERT_TRUE(store.Save());
    // There was no main file to move when 14 was saved, so the backup still holds 12.
    EXPECT_EQ(FileSettingsStore(store.BackupPath()).GetInt("level"), 12);
}

// What is not a settings file at all is damage: read from the backup, never waited on or read whole.
TEST(FileSettingsStore, AFifoADeviceAnOversizedFileAndANulByteAreDamage) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*make)(const std::filesystem::path& file);
    };
    const Case cases[] = {
        {"fifo", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"device", [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); }},
        {"oversized",
         [](const std::filesystem::path& f) {
             std::ofstream out(f, std::ios::binary);
             out << R"({"format":"orlix-pour-settings","version":1,"values":[]})";
             // Trailing spaces are valid in JSON, so only the size is wrong: the header plus
             // kMaxFileBytes spaces exceeds the limit by the header's length.
             out << std::string(FileSettingsStore::kMaxFileBytes, ' ');
         }},
        {"nul",
         [](const std::filesystem::path& f) {
             // The zero byte is appended as a single char, since joining it as a C string would
             // add nothing. A reader that stopped there would see a complete, valid file with no
             // values.
             WriteText(f, std::string(R"({"format":"orlix-pour-settings","version":1,"values":[]})") + '\0' +
                              R"({"key":"level","int":1})");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "settings.json";
        SaveTwoGenerations(file, "level", 7, 8);
        // The path must be free first, as mkfifo and create_symlink fail on an existing name.
        std::filesystem::remove(file);
        c.make(file);
        LogCapture log;
        // Opening a fifo for reading normally blocks until a writer appears, and /dev/zero never
        // ends, so a plain open and read would hang here.
        FileSettingsStore store(file);
        EXPECT_EQ(store.LastLoad(), FileSettingsStore::LoadResult::FromBackup);
        EXPECT_EQ(store.GetInt("level"), 7);
        // symlink_status looks at the link itself. Following it would find /dev/zero and say
        // nothing about whether the link had been moved away.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
    }
}
