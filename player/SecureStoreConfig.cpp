#include "player/SecureStoreConfig.h"

#include <algorithm>

#include "platform/AssetPaths.h"
#include "platform/Crypto.h"
#include "platform/JsonFile.h"

namespace Orlix {

namespace {

bool IsLowerHex(const std::string& text, std::size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

std::filesystem::path SecureStoreConfig::DefaultPath() {
    return platform::AssetPath("config/secure_store.json");
}

platform::Result<SecureStoreConfig> SecureStoreConfig::Load(const std::filesystem::path& path) {
    const auto document = platform::LoadJsonFile(path);
    if (!document) {
        return platform::Fail(document.error());
    }
    auto text = [&](const char* name) -> std::string {
        const auto it = document->find(name);
        return (it != document->end() && it->is_string()) ? it->get<std::string>() : std::string();
    };
    const std::string where = path.string() + ": ";
    if (!document->is_object()) {
        return platform::Fail(where + "expected a JSON object");
    }
    SecureStoreConfig config;
    config.keyNamePassphrase = text("keyNamePassphrase");
    config.cipherPassphrase = text("cipherPassphrase");
    const std::string salt = text("pbkdf2Salt");
    if (!IsLowerHex(config.keyNamePassphrase, 32)) {
        return platform::Fail(where + "\"keyNamePassphrase\" must be 32 lower-case hexadecimal characters");
    }
    if (!IsLowerHex(config.cipherPassphrase, 32)) {
        return platform::Fail(where + "\"cipherPassphrase\" must be 32 lower-case hexadecimal characters");
    }
    const auto saltBytes = IsLowerHex(salt, 16) ? platform::crypto::HexDecode(salt) : std::nullopt;
    if (!saltBytes) {
        return platform::Fail(where +
                              "\"pbkdf2Salt\" must be 16 lower-case hexadecimal characters (8 bytes)");
    }
    config.pbkdf2Salt = *saltBytes;
    return config;
}

}  // namespace Orlix
