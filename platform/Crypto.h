// Cryptographic primitives of the desktop build, all computed by OpenSSL: Base64, MD5, PBKDF2-HMAC-SHA1
// and AES-CBC with PKCS#7 padding.
//
// Byte strings travel as std::string (any byte value allowed). Functions that can fail on outside data
// return std::nullopt and never throw; their callers decide what a failure reads as.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::crypto {

// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
std::string Base64Encode(std::string_view bytes);
// Strict reverse of Base64Encode: only the alphabet, length a multiple of four, padding only at the end.
// Anything else (whitespace included) is refused.
std::optional<std::string> Base64Decode(std::string_view text);

using Md5Digest = std::array<std::uint8_t, 16>;
Md5Digest Md5(std::string_view bytes);
// The MD5 digest as 32 lower-case hexadecimal characters.
std::string Md5Hex(std::string_view bytes);

// Lower-case hexadecimal text of bytes, and its reverse (either case accepted; odd length or a
// non-hex character gives nullopt).
std::string HexEncode(std::string_view bytes);
std::optional<std::string> HexDecode(std::string_view text);

// PBKDF2 with HMAC-SHA1; returns exactly `length` bytes of the derived stream.
std::string Pbkdf2HmacSha1(std::string_view passphrase, std::string_view salt, int iterations,
                           std::size_t length);

// AES in CBC mode with PKCS#7 padding; the key length picks AES-128/192/256 (16, 24 or 32 bytes) and
// the IV must be 16 bytes. Encryption fails only on a bad key or IV size; decryption also fails on a
// ciphertext that is not whole blocks or whose padding is wrong.
std::optional<std::string> AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain);
std::optional<std::string> AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher);

}  // namespace platform::crypto
