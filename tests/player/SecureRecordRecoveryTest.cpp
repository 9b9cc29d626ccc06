/*
 * Checks what happens when the game loads a secure record that is damaged. Each case saves good
 * records, spoils the stored slot, writes the file without touching the backup, then reopens the
 * store and loads. The load should return the backup's record, or the caller's fallback when there
 * is no intact one, log one error, and keep a copy of the damaged file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/FileSettingsStore.h"
#include "player/JsonModule.h"
#include "player/PlayerSecret.h"
#include "player/SecurePlayerPrefsModule.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace Orlix;

using Orlix::PlayerSecret;
using platform::FileSettingsStore;

namespace {

constexpr const char* kKey = "PlayerData";

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the store's values over the file without going through Save, so the generations stay put.
void WriteBehindTheStoresBack(const FileSettingsStore& store) {
    // Save would rotate the files and replace the good backup, so the bytes are written directly.
    std::ofstream(store.File(), std::ios::binary | std::ios::trunc)
        << FileSettingsStore::Serialize(store.Snapshot());
}

// Returns the first file named as a damaged copy, or an empty path if there is none.
std::filesystem::path DamagedCopyIn(const testing_support::TempDir& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().starts_with("settings.json.damaged-")) {
            return entry.path();
        }
    }
    return {};
}

// One way to spoil a record; the name appears in the failure trace.
struct Damage {
    const char* name;
    // Spoils the stored record in `store`.
    std::function<void(FileSettingsStore& store)> apply;
};

// A marker placed in the decrypted text of one case, so the test can search the log for leaked
// record contents.
const std::string kSecretWords = "WORDS-ONLY-THE-RECORD-HOLDS";

// The cases fail at different stages: decoding or decrypting, parsing the JSON, reading a field,
// or finding text in the slot at all. The flipped character must stay first, because the last test
// picks it by index.
std::vector<Damage> Damages() {
    const std::string slot = SecurityPlayerPrefs::StoredKeyName(kKey);
    return {
        {"one flipped Base64 character",
         [slot](FileSettingsStore& s) {
             std::string v = s.GetString(slot);
             // An A becomes B and anything else becomes A, so the character is sure to change
             // while the length stays the same.
             v[v.size() / 2] = v[v.size() / 2] == 'A' ? 'B' : 'A';
             s.SetString(slot, v);
         }},
        {"not Base64", [slot](FileSettingsStore& s) { s.SetString(slot, "%%% not base64 %%%"); }},
        {"decrypts but is not JSON",
         [](FileSettingsStore& s) { SecurityPlayerPrefs(s).SetString(kKey, "{\"level\": " + kSecretWords); }},
        {"decrypts but a field has the wrong type",
         [](FileSettingsStore& s) {
             SecurityPlayerPrefs(s).SetString(kKey, R"({"level":"high","money":7})");
         }},
        {"an empty slot", [slot](FileSettingsStore& s) { s.SetString(slot, ""); }},
        {"an int slot", [slot](FileSettingsStore& s) { s.SetInt(slot, 3); }},
    };
}

}  // namespace

TEST(SecureRecordRecovery, ADamagedRecordIsReadFromTheBackupAndTheDamageKeptAside) {
    // Without key material no record could be encrypted, so this stops early with the reason
    // instead of failing in every case.
    ASSERT_NE(SecurityPlayerPrefs::Keys(), nullptr) << SecurityPlayerPrefs::KeyMaterialError();
    JsonModule json;
    for (const auto& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        testing_support::TempDir dir;
        const auto file = dir / "settings.json";
        {
            FileSettingsStore store(file);
            SecurePlayerPrefsModule secure(store, json);
            PlayerSecret record;
            // Two saves put level 5 in the main file and level 4 in the backup. Only the main file
            // is spoiled afterwards, so a loaded level of 4 proves the fallback.
            for (const int level : {4, 5}) {
                record.level = level;
                secure.SetObject(kKey, record);
                ASSERT_TRUE(store.Save());
            }
            damage.apply(store);
            WriteBehindTheStoresBack(store);
        }
        const std::string damagedBytes = ReadText(file);

        // Capture starts before the store is reopened, so messages from opening the file are
        // counted as well.
        testing_support::LogCapture log;
        FileSettingsStore store(file);
        SecurePlayerPrefsModule secure(store, json);
        const PlayerSecret loaded = secure.GetObject<PlayerSecret>(kKey, PlayerSecret());
        EXPECT_EQ(loaded.level, 4) << "the backup generation's record";
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(kKey), std::string::npos);
        EXPECT_NE(log.Errors()[0].find("settings.json.bak"), std::string::npos);
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.text.find(kSecretWords), std::string::npos)
                << "decrypted text logged: " << line.text;
        }
        const auto copy = DamagedCopyIn(dir);
        ASSERT_FALSE(copy.empty()) << "the damaged file is kept before anything overwrites it";
        EXPECT_EQ(ReadText(copy), damagedBytes);

        // The game saves the recovered record; the damaged file never becomes the backup.
        secure.SetObject(kKey, loaded);
        // This save would normally turn the file on disk, which is the damaged one, into the
        // backup. Opening the backup as a store of its own shows that it still holds a readable
        // level 4.
        ASSERT_TRUE(store.Save());
        FileSettingsStore backup(store.BackupPath());
        EXPECT_EQ(SecurePlayerPrefsModule(backup, json).GetObject<PlayerSecret>(kKey, PlayerSecret()).level,
                  4);
    }
}

TEST(SecureRecordRecovery, WithNoIntactGenerationAFreshRecordStartsAndTheDamageIsStillKept) {
    JsonModule json;
    testing_support::TempDir dir;
    const auto file = dir / "settings.json";
    {
        FileSettingsStore store(file);
        PlayerSecret record;
        record.level = 9;
        SecurePlayerPrefsModule(store, json).SetObject(kKey, record);
        ASSERT_TRUE(store.Save());  // one generation only: there is no backup yet
        Damages()[0].apply(store);
        WriteBehindTheStoresBack(store);
    }
    const std::string damagedBytes = ReadText(file);
    testing_support::LogCapture log;
    FileSettingsStore store(file);
    SecurePlayerPrefsModule secure(store, json);
    PlayerSecret fresh;
    // A money value of 1 sets this fallback apart from a default record, so the check shows that
    // the caller's own object is returned.
    fresh.money = 1;
    EXPECT_EQ(secure.GetObject<PlayerSecret>(kKey, fresh), fresh);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("reads as missing"), std::string::npos);
    // If no copy had been kept, the empty path would read as empty text and the comparison would
    // fail.
    EXPECT_EQ(ReadText(DamagedCopyIn(dir)), damagedBytes);
}
