/*
 * Checks that SaveInspector can list a settings file and decrypt its records without changing
 * anything on disk. Each test builds a real file through FileSettingsStore, then calls Load before
 * asking for keys or records. Problems come back as a status with an error text.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/FileSettingsStore.h"
#include "player/JsonModule.h"
#include "player/PlayerSecret.h"
#include "player/SaveInspector.h"
#include "player/SecurePlayerPrefsModule.h"
#include "tests/support/TempDir.h"

namespace {

// Binary mode keeps the bytes as they are, so before and after can be compared exactly.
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
    // Only the secure entry carries a note. Its key is a 32-character hash, so the note is what
    // ties it to the name PlayerData.
    const auto secureLine =
        std::find_if(keys.begin(), keys.end(), [](const auto& l) { return !l.note.empty(); });
    ASSERT_NE(secureLine, keys.end());
    EXPECT_EQ(secureLine->note, "secure: PlayerData");
    EXPECT_EQ(secureLine->key.size(), 32u);

    std::optional<platform::OrderedJson> record;
    ASSERT_EQ(inspector.SecureRecord("PlayerData", record, error), SaveInspector::Status::Ok) << error;
    EXPECT_EQ(record->at("money"), 77);
    // NoFile also stands for a record that is not stored, and the result of the earlier call is
    // cleared.
    EXPECT_EQ(inspector.SecureRecord("ServiceData", record, error), SaveInspector::Status::NoFile);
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
    // One directory entry means that Load made no backup and moved nothing aside, unlike opening a
    // store on the same file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    {
        platform::FileSettingsStore store(file);  // moves the torn file aside, starts empty
        store.SetString(SecurityPlayerPrefs::StoredKeyName("PlayerData"), "bm90IGEgcmVjb3Jk");
        ASSERT_TRUE(store.Save());
    }
    const std::string before = ReadText(file);
    // The file itself is valid, so Load succeeds; the bad slot only shows when its record is read.
    ASSERT_EQ(inspector.Load(file, error), SaveInspector::Status::Ok);
    std::optional<platform::OrderedJson> record;
    EXPECT_EQ(inspector.SecureRecord("PlayerData", record, error), SaveInspector::Status::BadData);
    EXPECT_NE(error.find("PlayerData"), std::string::npos);
    EXPECT_EQ(ReadText(file), before);
}
