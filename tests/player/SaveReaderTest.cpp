#include <gtest/gtest.h>

#include <fstream>

#include "platform/FileSettingsStore.h"
#include "player/JsonModule.h"
#include "player/PlayerSecret.h"
#include "player/SaveInspector.h"
#include "player/SecurePlayerPrefsModule.h"
#include "tests/support/TempDir.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(SaveInspector, ShowsKeysAndDecryptedRecords) {
    testing_support::TempDir dir;
    const auto file = dir / "settings.json";
    {
        platform::FileSettingsStore store(file);
        JsonModule json;
        SecurePlayerPrefsModule secure(store, json);
        Orlix::PlayerSecret record;
        record.money = 77;
        secure.SetObject("PlayerData", record);
        store.SetInt("Retention.Day", 3);
        ASSERT_TRUE(store.Save());
    }
    SaveInspector inspector;
    std::string error;
    ASSERT_EQ(inspector.Load(file, error), SaveInspector::Status::Ok) << error;

    const auto keys = inspector.Keys();
    ASSERT_EQ(keys.size(), 2u);
    const auto secureLine =
        std::find_if(keys.begin(), keys.end(), [](const auto& l) { return !l.note.empty(); });
    ASSERT_NE(secureLine, keys.end());
    EXPECT_EQ(secureLine->note, "secure: PlayerData");
    EXPECT_EQ(secureLine->key.size(), 32u);

    std::optional<platform::OrderedJson> record;
    std::string source;
    ASSERT_EQ(inspector.SecureRecord("PlayerData", record, error, source), SaveInspector::Status::Ok)
        << error;
    EXPECT_EQ(record->at("money"), 77);
    EXPECT_EQ(inspector.SecureRecord("ServiceData", record, error, source), SaveInspector::Status::NoFile);
    EXPECT_FALSE(record);
}

TEST(SaveInspector, BadDataIsReportedAndTheFileLeftAsFound) {
    testing_support::TempDir dir;
    const auto file = dir / "settings.json";
    SaveInspector inspector;
    std::string error;
    EXPECT_EQ(inspector.Load(file, error), SaveInspector::Status::NoFile);

    std::ofstream(file) << "{ torn";
    EXPECT_EQ(inspector.Load(file, error), SaveInspector::Status::BadData);
    EXPECT_EQ(ReadText(file), "{ torn");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    {
        platform::FileSettingsStore store(file);  // moves the torn file aside, starts empty
        store.SetString(SecurityPlayerPrefs::StoredKeyName("PlayerData"), "bm90IGEgcmVjb3Jk");
        ASSERT_TRUE(store.Save());
    }
    const std::string before = ReadText(file);
    ASSERT_EQ(inspector.Load(file, error), SaveInspector::Status::Ok);
    std::optional<platform::OrderedJson> record;
    std::string source;
    EXPECT_EQ(inspector.SecureRecord("PlayerData", record, error, source), SaveInspector::Status::BadData);
    EXPECT_NE(error.find("PlayerData"), std::string::npos);
    EXPECT_EQ(ReadText(file), before);
}

TEST(SaveInspector, ReadsADamagedRecordFromTheBackupAndSaysSo) {
    testing_support::TempDir dir;
    const auto file = dir / "settings.json";
    JsonModule json;
    {
        platform::FileSettingsStore store(file);
        SecurePlayerPrefsModule secure(store, json);
        Orlix::PlayerSecret record;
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
            asInt ? store.SetInt(name, 7) : store.SetString(name, "");
            // Saved under the store's back: the backup generation stays the level-4 file.
            const std::string bytes = platform::FileSettingsStore::Serialize(store.Snapshot());
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        }
        SaveInspector inspector;
        std::string error;
        ASSERT_EQ(inspector.Load(file, error), SaveInspector::Status::Ok) << error;
        std::optional<platform::OrderedJson> record;
        std::string source;
        ASSERT_EQ(inspector.SecureRecord("PlayerData", record, error, source), SaveInspector::Status::Ok);
        EXPECT_EQ(record->at("level"), 4);
        EXPECT_NE(source.find("settings.json.bak"), std::string::npos) << source;
        EXPECT_NE(source.find("stored PlayerData in settings.json"), std::string::npos) << source;
    }
}
