// The secure layer over the settings store: every key name is hashed with a salt and every value is
// stored encrypted together with a check hash, so that stored values can be neither read nor edited
// by hand.
//
// One entry: key = MD5 hex of (key + _saltForKey); value = Base64 of AES-256-CBC (PKCS#7) of
// (text + MD5 hex of text). The key material (_keys, _iv, _saltForKey) is derived once per run, on
// first use, with PBKDF2-HMAC-SHA1 (1000 iterations) from the pass phrases and salt of
// SecureStoreConfig. Numbers are stored as culture-independent decimal text (shortest round-trip form
// for floats).
//
// A value that is damaged in any way (not Base64, does not decrypt, too short, check mismatch, an
// empty or non-text slot, or refused by the caller's check) is looked up in the settings store's
// backup generation; the settings store is told to keep its damaged data aside. One error line names
// the key and the generation read, never a value. With no intact copy anywhere it reads as empty, that
// is as missing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "platform/SettingsStore.h"

namespace Orlix {

struct SecureStoreConfig;

class SecurityPlayerPrefs {
public:
    static constexpr int keySize = 256;
    static constexpr int blockSize = 128;
    static constexpr std::size_t _hashLen = 32;
    static constexpr int pbkdf2Iterations = 1000;

    struct KeyMaterial {
        std::string _keys;        // 32 bytes
        std::string _iv;          // 16 bytes
        std::string _saltForKey;  // 24 characters: Base64 of 16 bytes
    };

    // The store is borrowed and must outlive this object.
    explicit SecurityPlayerPrefs(platform::SettingsStore& store) : m_Store(store) {}

    // The derivation itself, for a given configuration (exposed for tools and tests).
    static KeyMaterial Derive(const SecureStoreConfig& config);
    // This run's key material, derived on first call from SecureStoreConfig::DefaultPath(); nullptr when
    // the configuration is missing or malformed, which is then logged once as an error and reported
    // by KeyMaterialError(). Every operation below then stores nothing and reads every value as missing.
    static const KeyMaterial* Keys();
    static const std::string& KeyMaterialError();

    static std::string MakeHash(std::string_view text);
    // Base64 of the ciphertext; empty only when the key material is unavailable.
    static std::string Encrypt(std::string_view text);
    // nullopt when the text is not Base64 or does not decrypt.
    static std::optional<std::string> Decrypt(std::string_view text);
    // The name a key is stored under in the settings store (MakeHash(key + _saltForKey)).
    static std::string StoredKeyName(std::string_view key);

    // A caller's check of a decrypted value (a record that must parse, say): fails naming what is
    // wrong without quoting the value.
    using Accept = std::function<platform::Result<void>(const std::string& value)>;

    void SetSecurityValue(std::string_view key, std::string_view value);
    // The value from the newest generation holding an intact copy that `accept` (when given) takes;
    // empty when it is missing or no such copy exists. Damage is logged as one error line. A current
    // value that `accept` takes is reported to the settings store as checked (RecordChecked), which
    // lets a file holding it become the backup generation.
    std::string GetSecurityValue(std::string_view key, const Accept& accept = {});

    enum class ReadStatus { Missing, Ok, Damaged };
    // One generation's read without logging, telling a missing value from a damaged one; `problem`
    // says what is wrong with a damaged one. A value that decrypts to empty text reads as Missing, as
    // everywhere else.
    static ReadStatus ReadFrom(platform::SettingsStore& store, std::string_view key, std::string& value,
                               std::string& problem);
    ReadStatus ReadSecurityValue(std::string_view key, std::string& value, std::string& problem) {
        return ReadFrom(m_Store, key, value, problem);
    }

    void SetInt(std::string_view key, std::int32_t value);
    void SetLong(std::string_view key, std::int64_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    float GetFloat(std::string_view key, float defaultValue);
    std::string GetString(std::string_view key, std::string_view defaultValue);
    // False also for a value that fails its check.
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    void Save();

private:
    platform::SettingsStore& m_Store;
};

}  // namespace Orlix
