/*
 * Reads the key derivation inputs from a JSON file and checks the form of each before returning
 * them. The first problem found ends the load with a message naming the file and the field, so a
 * partly filled configuration is not handed out.
 */
#include "player/SecureStoreConfig.h"

#include <algorithm>

#include "platform/AssetPaths.h"
#include "platform/Crypto.h"
#include "platform/JsonFile.h"

namespace {

// Upper-case digits are refused as well. The pass phrases are used as text, not decoded, so "AB"
// and "ab" would derive different keys.
bool IsLowerHex(const std::string& text, std::size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

std::filesystem::path SecureStoreConfig::DefaultPath() {
    return platform::AssetPath("config/secure_store.json");
}

std::optional<SecureStoreConfig> SecureStoreConfig::Load(const std::filesystem::path& path,
                                                         std::string& error) {
    const auto document = platform::LoadJsonFile(path);
    if (!document) {
        error = document.error();
        return std::nullopt;
    }
    // An absent or non-string field becomes empty text, which then fails the length check below
    // and gets the same message as a malformed one. The lambda is called only after the document
    // is known to be an object.
    auto text = [&](const char* name) -> std::string {
        const auto it = document->find(name);
        return (it != document->end() && it->is_string()) ? it->get<std::string>() : std::string();
    };
    const std::string where = path.string() + ": ";
    if (!document->is_object()) {
        error = where + "expected a JSON object";
        return std::nullopt;
    }
    SecureStoreConfig config;
    config.keyNamePassphrase = text("keyNamePassphrase");
    config.cipherPassphrase = text("cipherPassphrase");
    const std::string salt = text("pbkdf2Salt");
    if (!IsLowerHex(config.keyNamePassphrase, 32)) {
        error = where + "\"keyNamePassphrase\" must be 32 lower-case hexadecimal characters";
        return std::nullopt;
    }
    if (!IsLowerHex(config.cipherPassphrase, 32)) {
        error = where + "\"cipherPassphrase\" must be 32 lower-case hexadecimal characters";
        return std::nullopt;
    }
    // The form is checked before decoding, so exactly 16 digits reach the decoder and give 8
    // bytes.
    const auto saltBytes = IsLowerHex(salt, 16) ? platform::crypto::HexDecode(salt) : std::nullopt;
    if (!saltBytes) {
        error = where + "\"pbkdf2Salt\" must be 16 lower-case hexadecimal characters (8 bytes)";
        return std::nullopt;
    }
    config.pbkdf2Salt = *saltBytes;
    return config;
}
