/*
 * Exercises an encrypted settings layer over an in-memory store by writing through one and
 * inspecting or damaging the raw entries in the other. Each entry is filed under a hash of the
 * name plus a salt, and its value is encrypted together with a check that ties it to that name, so
 * damaged or foreign text reads as the caller's default. The last two tests cover the loader for
 * the key file, which turns hex text into bytes and names the offending field in its error.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Crypto.h"
#include "platform/MemorySettingsStore.h"
#include "player/SecureStoreConfig.h"
#include "player/SecurityPlayerPrefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace Orlix;

namespace {

// Gives each test a fresh store with the prefs object on top. The store must be declared before
// the prefs built on it, because members are constructed in order and destroyed in reverse.
class SecurityPlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, which matters because the
        // bodies dereference Keys() without checking it again.
        ASSERT_NE(SecurityPlayerPrefs::Keys(), nullptr) << SecurityPlayerPrefs::KeyMaterialError();
    }

    // The one raw entry the store holds.
    std::pair<std::string, std::string> OnlyEntry() const {
        // Call this only while exactly one entry with a string value is stored; std::get throws if
        // the entry holds another type. The strings are returned as copies, so they stay usable
        // after the store is overwritten.
        const auto snapshot = store.Snapshot();
        EXPECT_EQ(snapshot.size(), 1u);
        return {snapshot.begin()->first, std::get<std::string>(snapshot.begin()->second)};
    }

    platform::MemorySettingsStore store;
    SecurityPlayerPrefs prefs{store};
};

}  // namespace

TEST_F(SecurityPlayerPrefsTest, KeyMaterialHasTheDocumentedShape) {
    const auto* keys = SecurityPlayerPrefs::Keys();
    EXPECT_EQ(keys->_keys.size(), 32u);
    EXPECT_EQ(keys->_iv.size(), 16u);
    EXPECT_EQ(keys->_saltForKey.size(), 24u);
    // 16 bytes of salt make 24 base64 characters, padding included, which is why the text above is
    // 24 long and the decoded form 16.
    EXPECT_EQ(platform::crypto::Base64Decode(keys->_saltForKey)->size(), 16u);
    EXPECT_EQ(SecurityPlayerPrefs::MakeHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(SecurityPlayerPrefsTest, EmptyStringReadsAsDefaultAndIsNotAKey) {
    prefs.SetString("k", "");
    // HasKey follows what a read would yield, not whether a raw entry exists, so counting store
    // entries is no substitute for it.
    EXPECT_EQ(store.Keys().size(), 1u);  // something is stored...
    EXPECT_EQ(prefs.GetString("k", "x"), "x");
    EXPECT_FALSE(prefs.HasKey("k"));  // ...but it counts as absent
}

TEST_F(SecurityPlayerPrefsTest, ValueIsBoundToItsKeyAndTheKeyNameIsHidden) {
    prefs.SetString("PlayerData", "secret text");
    const auto [storedKey, storedValue] = OnlyEntry();
    EXPECT_EQ(storedKey.size(), 32u);
    EXPECT_EQ(storedKey.find("PlayerData"), std::string::npos);
    // Pins the exact recipe, name first and salt second; a change in the order or the hash would
    // orphan the entries already stored.
    EXPECT_EQ(storedKey,
              SecurityPlayerPrefs::MakeHash("PlayerData" + SecurityPlayerPrefs::Keys()->_saltForKey));
    EXPECT_EQ(storedValue.find("secret"), std::string::npos);
    // The near misses differ by case, by a trailing space or altogether. Each hashes to another
    // stored key, so none finds the entry.
    for (const char* other : {"playerdata", "PlayerData ", "ServiceData", ""}) {
        EXPECT_EQ(prefs.GetString(other, "none"), "none") << other;
        EXPECT_FALSE(prefs.HasKey(other));
    }
    EXPECT_EQ(prefs.GetString("PlayerData", ""), "secret text");
}

TEST_F(SecurityPlayerPrefsTest, DamagedValuesReadAsMissingWithOneErrorAndStayStored) {
    const std::string value = "a value long enough to span several cipher blocks";
    prefs.SetString("k", value);
    const auto [storedKey, original] = OnlyEntry();

    std::string flipped = original;
    // The first base64 character carries the top six bits of the first byte, so the length and all
    // later bytes stay as they were.
    flipped[0] = flipped[0] == 'A' ? 'B' : 'A';
    ASSERT_TRUE(SecurityPlayerPrefs::Decrypt(flipped));  // still decrypts; only the check can tell

    // The other three fail earlier: one has characters outside the base64 alphabet, "QUJD" decodes
    // to just three bytes, and 24 characters decode to 18 bytes, which is no whole number of
    // 16-byte blocks.
    const std::vector<std::string> damaged = {flipped, "not base64!", "QUJD", original.substr(0, 24)};
    for (const auto& bad : damaged) {
        SCOPED_TRACE(bad);
        store.SetString(storedKey, bad);
        testing_support::LogCapture log;
        EXPECT_EQ(prefs.GetString("k", "default"), "default");
        EXPECT_EQ(prefs.GetInt("k", 3), 3);
        // The capture is new for each damaged value, so the two errors are one from GetString and
        // one from GetInt.
        EXPECT_EQ(log.Errors().size(), 2u);          // one line per read
        EXPECT_EQ(store.GetString(storedKey), bad);  // reading never rewrites the stored text
    }
    // A short plain text that decrypts but is shorter than the check.
    store.SetString(storedKey, SecurityPlayerPrefs::Encrypt("short"));
    EXPECT_FALSE(prefs.HasKey("k"));
}

TEST_F(SecurityPlayerPrefsTest, NumbersRoundTripThroughTheirTextForm) {
    prefs.SetInt("i", -2147483647 - 1);
    // This is 2^53 + 1, the first whole number a double cannot hold; a path through double would
    // return 9007199254740992.
    prefs.SetLong("l", 9007199254740993LL);
    prefs.SetFloat("f", 0.1f);
    EXPECT_EQ(prefs.GetInt("i", 0), -2147483647 - 1);
    EXPECT_EQ(prefs.GetLong("l", 0), 9007199254740993LL);
    EXPECT_EQ(prefs.GetFloat("f", 0.0f), 0.1f);
    // The text is the shortest one that reads back as the same float, not the widened
    // 0.10000000149.
    EXPECT_EQ(prefs.GetSecurityValue("f"), "0.1");
    prefs.SetLong("i", 1LL << 40);  // does not fit an int
    // The default must come back, not a truncated number: the low 32 bits of 2^40 are zero, so a
    // plain cast would give 0.
    EXPECT_EQ(prefs.GetInt("i", 5), 5);
    prefs.DeleteKey("l");
    EXPECT_FALSE(prefs.HasKey("l"));
}

TEST(SecureStoreConfig, MissingOrMalformedFilesAreClearErrors) {
    testing_support::TempDir dir;
    const auto missing = SecureStoreConfig::Load(dir / "none.json");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("does not exist"), std::string::npos);

    const std::string good = "0123456789abcdef0123456789abcdef";
    // In order: broken JSON, a missing field, upper-case hex digits, and a salt of 8 digits where
    // the valid file further down has 16.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{", "not valid JSON"},
        {R"({"cipherPassphrase":")" + good + R"(","pbkdf2Salt":"0011223344556677"})", "keyNamePassphrase"},
        {R"({"keyNamePassphrase":")" + good +
             R"(","cipherPassphrase":"0123456789ABCDEF0123456789ABCDEF",)"
             R"("pbkdf2Salt":"0011223344556677"})",
         "cipherPassphrase"},
        {R"({"keyNamePassphrase":")" + good + R"(","cipherPassphrase":")" + good +
             R"(","pbkdf2Salt":"00112233"})",
         "pbkdf2Salt"},
    };
    for (const auto& [text, expected] : cases) {
        // The temporary stream closes at the end of this statement, so the text is complete on
        // disk before Load opens the file. Each round truncates the previous content.
        std::ofstream(dir / "c.json") << text;
        const auto config = SecureStoreConfig::Load(dir / "c.json");
        EXPECT_FALSE(config) << text;
        EXPECT_NE(config.error().find(expected), std::string::npos) << config.error();
    }
    std::ofstream(dir / "c.json") << R"({"keyNamePassphrase":")" + good + R"(","cipherPassphrase":")" + good +
                                         R"(","pbkdf2Salt":"0011223344556677"})";
    const auto config = SecureStoreConfig::Load(dir / "c.json");
    ASSERT_TRUE(config) << config.error();
    // The length is passed because the first byte is zero; without it the string would be built
    // empty.
    EXPECT_EQ(config->pbkdf2Salt, std::string("\x00\x11\x22\x33\x44\x55\x66\x77", 8));
}

TEST(SecureStoreConfig, TheShippedFileIsValid) {
    const auto config = SecureStoreConfig::Load(SecureStoreConfig::DefaultPath());
    EXPECT_TRUE(config) << config.error();
}
