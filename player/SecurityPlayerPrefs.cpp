/*
 * Turns a key and a text into one hashed, encrypted entry of the settings store and back again.
 * Writes go through SetSecurityValue and reads through GetSecurityValue, which calls ReadFrom on
 * the current generation and, if that copy is damaged, on the backup. The typed setters and
 * getters only convert numbers to text around these two. All of them share key material that is
 * derived once per run and is the same for every instance.
 */
#include "player/SecurityPlayerPrefs.h"

#include <charconv>
#include <mutex>

#include "platform/Crypto.h"
#include "platform/Log.h"
#include "player/SecureStoreConfig.h"

namespace Orlix {

namespace crypto = platform::crypto;

namespace {

// Exactly one of the two is filled: the material after a successful load, the error text after a
// failed one.
struct DerivedOnce {
    std::optional<SecurityPlayerPrefs::KeyMaterial> material;
    std::string error;
};

// The function-local static runs its initializer once, even with concurrent first callers. A
// failed load is remembered too, so it is logged once and not retried during the run.
const DerivedOnce& Derived() {
    static const DerivedOnce derived = [] {
        DerivedOnce result;
        const auto config = SecureStoreConfig::Load(SecureStoreConfig::DefaultPath());
        if (!config) {
            result.error = "secure store unavailable, nothing secure can be read or saved: " + config.error();
            platform::LogError(result.error);
            return result;
        }
        result.material = SecurityPlayerPrefs::Derive(*config);
        return result;
    }();
    return derived;
}

// The longest 64-bit integer text, "-9223372036854775808", takes 20 characters, so the buffer has
// room to spare and the conversion's error code is not consulted.
template <class Number>
std::string NumberText(Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The whole text must be one number that fits the type. As a 32-bit integer, "12" gives 12, while
// "12x" and "3000000000" both give the default.
template <class Number>
Number ParseNumber(const std::string& text, Number defaultValue) {
    if (text.empty()) {
        return defaultValue;
    }
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return (ec == std::errc() && end == text.data() + text.size()) ? value : defaultValue;
}

}  // namespace

SecurityPlayerPrefs::KeyMaterial SecurityPlayerPrefs::Derive(const SecureStoreConfig& config) {
    KeyMaterial material;
    material._saltForKey = crypto::Base64Encode(
        crypto::Pbkdf2HmacSha1(config.keyNamePassphrase, config.pbkdf2Salt, pbkdf2Iterations, 16));
    // The key and then the IV are consecutive bytes of one derivation.
    const std::string cipherBytes =
        crypto::Pbkdf2HmacSha1(config.cipherPassphrase, config.pbkdf2Salt, pbkdf2Iterations, 32 + 16);
    // Bytes 0 to 31 are the key and bytes 32 to 47 the IV. Moving this split would make existing
    // entries undecryptable.
    material._keys = cipherBytes.substr(0, 32);
    material._iv = cipherBytes.substr(32, 16);
    return material;
}

// The pointer refers to the static result, so it stays valid for the rest of the run and needs no
// release.
const SecurityPlayerPrefs::KeyMaterial* SecurityPlayerPrefs::Keys() {
    const auto& derived = Derived();
    return derived.material ? &*derived.material : nullptr;
}

const std::string& SecurityPlayerPrefs::KeyMaterialError() {
    return Derived().error;
}

std::string SecurityPlayerPrefs::MakeHash(std::string_view text) {
    return crypto::Md5Hex(text);
}

std::string SecurityPlayerPrefs::Encrypt(std::string_view text) {
    const KeyMaterial* keys = Keys();
    if (keys == nullptr) {
        return {};
    }
    const auto cipher = crypto::AesCbcEncrypt(keys->_keys, keys->_iv, text);
    return cipher ? crypto::Base64Encode(*cipher) : std::string();
}

std::optional<std::string> SecurityPlayerPrefs::Decrypt(std::string_view text) {
    const KeyMaterial* keys = Keys();
    if (keys == nullptr) {
        return std::nullopt;
    }
    const auto cipher = crypto::Base64Decode(text);
    if (!cipher) {
        return std::nullopt;
    }
    return crypto::AesCbcDecrypt(keys->_keys, keys->_iv, *cipher);
}

// Without key material the name is hashed unsalted and differs from the one used for real entries,
// so storing and reading values check Keys() first.
std::string SecurityPlayerPrefs::StoredKeyName(std::string_view key) {
    const KeyMaterial* keys = Keys();
    return MakeHash(std::string(key) + (keys != nullptr ? keys->_saltForKey : std::string()));
}

void SecurityPlayerPrefs::SetSecurityValue(std::string_view key, std::string_view value) {
    // Going on without keys would store Encrypt's empty result under an unsalted name.
    if (Keys() == nullptr) {
        platform::LogError("secure value \"" + std::string(key) + "\" not stored: " + KeyMaterialError());
        return;
    }
    const std::string text(value);
    // The check goes last because ReadFrom cuts off the final 32 characters. For "5" the plain
    // text is 33 bytes, padded to 48 by the cipher and stored as 64 Base64 characters.
    m_Store.SetString(StoredKeyName(key), Encrypt(text + MakeHash(text)));
}

std::string SecurityPlayerPrefs::GetSecurityValue(std::string_view key, const Accept& accept) {
    // Both generations go through the same steps, so a backup copy must satisfy `accept` as well.
    // A refused value is cleared and counts as damaged.
    auto read = [&](platform::SettingsStore& store, std::string& value, std::string& problem) {
        ReadStatus status = ReadFrom(store, key, value, problem);
        if (status == ReadStatus::Ok && accept) {
            if (const auto taken = accept(value); !taken) {
                problem = taken.error();
                value.clear();
                status = ReadStatus::Damaged;
            }
        }
        return status;
    };
    std::string value;
    std::string problem;
    const ReadStatus current = read(m_Store, value, problem);
    // Decrypting intact is not enough to be reported as checked; a read without `accept` leaves
    // the store's state alone.
    if (current == ReadStatus::Ok && accept) {
        m_Store.RecordChecked(StoredKeyName(key));
    }
    // A missing value returns empty here without consulting the backup, so a deleted key does not
    // come back from the older generation.
    if (current != ReadStatus::Damaged) {
        return value;
    }
    const std::string what = "secure value \"" + std::string(key) + "\" " + problem;
    // The damaged data is kept before anything can write over it.
    m_Store.KeepDamagedAside(what);
    std::string older;
    std::string olderProblem;
    platform::SettingsStore* backup = m_Store.Backup();
    // The older value is only returned, not written back to the current generation.
    if (backup != nullptr && read(*backup, older, olderProblem) == ReadStatus::Ok) {
        platform::LogError(what + " in " + m_Store.GenerationName(false) + "; read from " +
                           m_Store.GenerationName(true));
        return older;
    }
    platform::LogError(what + " in " + m_Store.GenerationName(false) + " and no backup holds an intact copy" +
                       "; it reads as missing");
    return {};
}

SecurityPlayerPrefs::ReadStatus SecurityPlayerPrefs::ReadFrom(platform::SettingsStore& store,
                                                              std::string_view key, std::string& value,
                                                              std::string& problem) {
    value.clear();
    problem.clear();
    // Answering Missing instead of Damaged keeps GetSecurityValue from setting intact data aside
    // merely because the keys are unavailable.
    if (Keys() == nullptr) {
        return ReadStatus::Missing;
    }
    auto damaged = [&](const char* why) {
        problem = why;
        return ReadStatus::Damaged;
    };
    const std::string name = StoredKeyName(key);
    if (!store.HasKey(name)) {
        return ReadStatus::Missing;
    }
    // The game never stores an empty or non-text slot under a secure name: both are damage.
    constexpr std::string_view kNotText = "\x01";
    // The marker is outside the Base64 alphabet, so no properly stored value can equal it.
    const std::string stored = store.GetString(name, kNotText);
    if (stored == kNotText) {
        return damaged("is not stored as text");
    }
    if (stored.empty()) {
        return damaged("is stored empty");
    }
    // Decrypt would fail on bad Base64 too; decoding here first only lets the two problems be told
    // apart.
    if (!crypto::Base64Decode(stored)) {
        return damaged("is not valid Base64");
    }
    const auto plain = Decrypt(stored);
    if (!plain) {
        return damaged("does not decrypt");
    }
    // The sizes are unsigned, so the subtraction below would wrap round for a shorter text.
    // Exactly 32 characters pass and mean an empty text with its check.
    if (plain->size() < _hashLen) {
        return damaged("is too short to hold its check");
    }
    std::string text = plain->substr(0, plain->size() - _hashLen);
    // Altered data or another key can still decrypt without an error; comparing the hash catches
    // that.
    if (MakeHash(text) != std::string_view(*plain).substr(plain->size() - _hashLen)) {
        return damaged("fails its check");
    }
    value = std::move(text);
    return value.empty() ? ReadStatus::Missing : ReadStatus::Ok;
}

void SecurityPlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    SetSecurityValue(key, NumberText(value));
}
void SecurityPlayerPrefs::SetLong(std::string_view key, std::int64_t value) {
    SetSecurityValue(key, NumberText(value));
}
void SecurityPlayerPrefs::SetFloat(std::string_view key, float value) {
    SetSecurityValue(key, NumberText(value));
}
void SecurityPlayerPrefs::SetString(std::string_view key, std::string_view value) {
    SetSecurityValue(key, value);
}

std::int32_t SecurityPlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return ParseNumber(GetSecurityValue(key), defaultValue);
}

std::int64_t SecurityPlayerPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    return ParseNumber(GetSecurityValue(key), defaultValue);
}

float SecurityPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return ParseNumber(GetSecurityValue(key), defaultValue);
}

// A stored empty string cannot be told from a missing one, so it gives the default as well.
std::string SecurityPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value = GetSecurityValue(key);
    return value.empty() ? std::string(defaultValue) : value;
}

// This is a complete read: it can log damage, and it answers true when only the backup holds an
// intact copy.
bool SecurityPlayerPrefs::HasKey(std::string_view key) {
    return !GetSecurityValue(key).empty();
}

void SecurityPlayerPrefs::DeleteKey(std::string_view key) {
    m_Store.DeleteKey(StoredKeyName(key));
}
// The call reaches the whole underlying store and does not single out the secure entries.
void SecurityPlayerPrefs::DeleteAll() {
    m_Store.DeleteAll();
}
// No setter or delete in this class calls Save, so the caller decides when to do it.
void SecurityPlayerPrefs::Save() {
    m_Store.Save();
}

}  // namespace Orlix
