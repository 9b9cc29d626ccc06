// Proves the stored secure format independently of the project's own crypto code: the key material,
// the key name and the decryption are all recomputed with the openssl command-line tool.
#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/AssetPaths.h"
#include "platform/MemorySettingsStore.h"
#include "player/SecurityPlayerPrefs.h"
#include "tests/support/TempDir.h"

using namespace Orlix;

namespace {

// Runs a fixed command line (no player data in it, only hex and file names) and returns its output.
std::string RunTool(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[4096];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
        out.append(buffer, n);
    }
    ::pclose(pipe);
    return out;
}

std::string Trim(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

std::string Pbkdf2Command(const std::string& pass, const std::string& saltHex, int length) {
    return "openssl kdf -keylen " + std::to_string(length) + " -kdfopt digest:SHA1 -kdfopt pass:" + pass +
           " -kdfopt hexsalt:" + saltHex + " -kdfopt iter:1000";
}

std::string LowerHexWithoutColons(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ':'), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return Trim(text);
}

std::string Md5Of(const std::filesystem::path& file) {
    const std::string line = RunTool("openssl dgst -md5 -r " + file.string());
    return line.substr(0, 32);
}

}  // namespace

TEST(SecureStoreGolden, OpensslDecryptsAStoredEntry) {
    if (Trim(RunTool("openssl version")).empty()) {
        GTEST_SKIP() << "the openssl tool is not installed";
    }
    std::ifstream configFile(platform::AssetPath("config/secure_store.json"));
    const auto config = nlohmann::json::parse(configFile);
    const std::string keyPass = config.at("keyNamePassphrase");
    const std::string cipherPass = config.at("cipherPassphrase");
    const std::string saltHex = config.at("pbkdf2Salt");

    platform::MemorySettingsStore store;
    SecurityPlayerPrefs prefs(store);
    const std::string value = R"({"lastVersion":"1.0","money":125,"name":"Zo\u00e9"})";
    prefs.SetString("PlayerData", value);
    const auto snapshot = store.Snapshot();
    ASSERT_EQ(snapshot.size(), 1u);
    const std::string storedKey = snapshot.begin()->first;
    const std::string storedValue = std::get<std::string>(snapshot.begin()->second);

    testing_support::TempDir dir;
    // Cipher key and IV: 48 consecutive bytes of PBKDF2 over the second pass phrase.
    const std::string derived =
        LowerHexWithoutColons(RunTool(Pbkdf2Command(cipherPass, saltHex, 48) + " PBKDF2"));
    ASSERT_EQ(derived.size(), 96u);
    { std::ofstream(dir / "value.b64") << storedValue; }
    RunTool("openssl enc -d -aes-256-cbc -K " + derived.substr(0, 64) + " -iv " + derived.substr(64) +
            " -a -A -in " + (dir / "value.b64").string() + " -out " + (dir / "plain.txt").string());
    std::ifstream plainFile(dir / "plain.txt", std::ios::binary);
    const std::string plain(std::istreambuf_iterator<char>(plainFile), {});
    ASSERT_EQ(plain.size(), value.size() + 32);
    EXPECT_EQ(plain.substr(0, value.size()), value);
    { std::ofstream(dir / "value.txt", std::ios::binary) << value; }
    EXPECT_EQ(plain.substr(value.size()), Md5Of(dir / "value.txt"));

    // Key name: MD5 of the key followed by the Base64 of 16 PBKDF2 bytes over the first pass phrase.
    RunTool(Pbkdf2Command(keyPass, saltHex, 16) + " -binary -out " + (dir / "salt.bin").string() + " PBKDF2");
    const std::string saltForKey = Trim(RunTool("openssl base64 -A -in " + (dir / "salt.bin").string()));
    ASSERT_EQ(saltForKey.size(), 24u);
    { std::ofstream(dir / "key.txt", std::ios::binary) << "PlayerData" << saltForKey; }
    EXPECT_EQ(storedKey, Md5Of(dir / "key.txt"));
}
