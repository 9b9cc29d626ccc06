// The fixed inputs of the secure store's key derivation, read from assets/config/secure_store.json:
// two pass phrases (32 lower-case hexadecimal characters each) and the 8-byte PBKDF2 salt (16 hex
// characters). They never change between versions: stored data can only be read back with them.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Result.h"
namespace Orlix {

struct SecureStoreConfig {
    // First pass phrase: source of the salt mixed into every stored key name.
    std::string keyNamePassphrase;
    // Second pass phrase: source of the cipher key and IV.
    std::string cipherPassphrase;
    // The salt as 8 raw bytes (decoded from "pbkdf2Salt").
    std::string pbkdf2Salt;

    // assets/config/secure_store.json.
    static std::filesystem::path DefaultPath();
    // The configuration, or an error naming the file and what is wrong with it.
    static platform::Result<SecureStoreConfig> Load(const std::filesystem::path& path);
};

}  // namespace Orlix
