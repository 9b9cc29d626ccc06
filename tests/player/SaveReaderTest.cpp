/*
 * Checks SaveReader against real settings files: listing keys, decrypting records, reporting
 * damage, and falling back to the backup. Load must succeed before records are asked for.
 * SecureRecord then returns a status and fills the record, an error text and a source text that
 * tells where the record came from. The reader must leave the file as it found it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/FileSettingsStore.h"
#include "player/JsonModule.h"
#include "player/PlayerSecret.h"
#include "player/SaveReader.h"
#include "player/SecurePlayerPrefsModule.h"
#include "tests/support/TempDir.h"

using namespace Orlix;

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(SaveReader, ShowsKeysAndDecryptedRecords) {
    testing_support::TempDir dir;
    const auto file = dir / "settings.json";
    {
        // The store lives in its own block, so it is gone before the reader opens the file.
        platform::FileSettingsStore store(file);
        JsonModule json;
        SecurePlayerPrefsModule secure(store, json);
        Orlix::PlayerSecret record;
        record.money = 77;
        secure.SetObject("PlayerData", record);
        store.SetInt("Retention.Day", 3);
        ASSERT_TRUE(store.Save());
    }
    SaveReader reader;
    std::string error;
    ASSERT_EQ(reader.Load(file, error), SaveReader::Status::Ok) << error;

    const auto keys = reader.Keys();
    ASSERT_EQ(keys.size(), 2u);
    const auto secureLine =
        std::find_if(keys.begin(), keys.end(), [](const auto& l) { return !l.note.empty(); });
    ASSERT_NE(secureLine, keys.end());
    EXPECT_EQ(secureLine->note, "secure: PlayerData");
    EXPECT_EQ(secureLine->key.size(), 32u);

    std::optional<platform::OrderedJson> record;
    std::string source;
    ASSERT_EQ(reader.SecureRecord("PlayerData", record, error, source), SaveReader::Status::Ok)
        << error;
    EXPECT_EQ(record->at("money"), 77);
    // The record and the file share this status: a name with nothing stored gives NoFile, and the
    // value left from the previous call is cleared.
    EXPECT_EQ(reader.SecureRecord("ServiceData", record, error, source), SaveReader::Status::NoFile);
    EXPECT_FALSE(record);
}

TEST(SaveReader, BadDataIsReportedAndTheFileLeftAsFound) {
    testing_support::TempDir dir;
    const auto file = dir / "settings.json";
    SaveReader reader;
    std::string error;
    EXPECT_EQ(reader.Load(file, error), SaveReader::Status::NoFile);

    std::ofstream(file) << "{ torn";
    EXPECT_EQ(reader.Load(file, error), SaveReader::Status::BadData);
    EXPECT_EQ(ReadText(file), "{ torn");
    // Still a single entry in the directory: a failed Load neither renames the torn file nor
    // writes a copy beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    {
        platform::FileSettingsStore store(file);  // moves the torn file aside, starts empty
        store.SetString(SecurityPlayerPrefs::StoredKeyName("PlayerData"), "bm90IGEgcmVjb3Jk");
        ASSERT_TRUE(store.Save());
    }
    const std::string before = ReadText(file);
    ASSERT_EQ(reader.Load(file, error), SaveReader::Status::Ok);
    std::optional<platform::OrderedJson> record;
    std::string source;
    // No backup holds a good PlayerData here, so the fallback finds nothing and the damage is
    // reported, with the record named in the error.
    EXPECT_EQ(reader.SecureRecord("PlayerData", record, error, source), SaveReader::Status::BadData);
    EXPECT_NE(error.find("PlayerData"), std::string::npos);
    EXPECT_EQ(ReadText(file), before);
}

TEST(SaveReader, ReadsADamagedRecordFromTheBackupAndSaysSo) {
    testing_support::TempDir dir;
    const auto file = dir / "settings.json";
    JsonModule json;
    {
        platform::FileSettingsStore store(file);
        SecurePlayerPrefsModule secure(store, json);
        Orlix::PlayerSecret record;
        // After both saves the main file holds level 5 and the backup level 4, so the level that
        // is read tells which file it came from.
        for (int level : {4, 5}) {  // two saves: the first becomes the backup generation
            record.level = level;
            secure.SetObject("PlayerData", record);
            ASSERT_TRUE(store.Save());
        }
    }
    // An empty slot and a slot of the wrong kind are damage too, not "nothing stored".
    for (const bool asInt : {false, true}) {
        SCOPED_TRACE(asInt ? "int slot" : "empty slot");
        {
            platform::FileSettingsStore store(file);
            const std::string name = SecurityPlayerPrefs::StoredKeyName("PlayerData");
            // Both forms leave the slot present but unreadable as a record. If the reader took
            // them for a missing entry it would answer NoFile and never look at the backup.
            asInt ? store.SetInt(name, 7) : store.SetString(name, "");
            // Saved under the store's back: the backup generation stays the level-4 file.
            const std::string bytes = platform::FileSettingsStore::Serialize(store.Snapshot());
            // Calling Save here would turn the current file into the backup and lose level 4. The
            // second round relies on this too, since both rounds share one directory.
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        }
        SaveReader reader;
        std::string error;
        ASSERT_EQ(reader.Load(file, error), SaveReader::Status::Ok) << error;
        std::optional<platform::OrderedJson> record;
        std::string source;
        ASSERT_EQ(reader.SecureRecord("PlayerData", record, error, source), SaveReader::Status::Ok);
        EXPECT_EQ(record->at("level"), 4);
        // The source text must name the backup as the origin and also mention the damaged entry in
        // the main file, so a reader of the output knows the data is older.
        EXPECT_NE(source.find("settings.json.bak"), std::string::npos) << source;
        EXPECT_NE(source.find("stored PlayerData in settings.json"), std::string::npos) << source;
    }
}
