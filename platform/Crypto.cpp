/*
 * Wraps OpenSSL's EVP calls in functions that take string views and return owned strings, with no
 * state kept between calls. Both AES directions meet in RunCbc, which picks the cipher from the
 * key length and releases its context on every return path. The decoders answer nullopt for
 * malformed text, while Md5 and Pbkdf2HmacSha1 throw when OpenSSL reports failure. Md5Hex chains
 * Md5 into HexEncode.
 */
#include "platform/Crypto.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace platform::crypto {
namespace {

// Reinterprets without copying or adding a terminator, so the length has to travel separately and
// the viewed text must outlive the OpenSSL call.
const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The nullptr for other lengths lets RunCbc refuse the key before OpenSSL reads it.
const EVP_CIPHER* CbcCipherForKey(std::size_t keyLength) {
    switch (keyLength) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

std::optional<std::string> RunCbc(bool encrypt, std::string_view key, std::string_view iv,
                                  std::string_view input) {
    const EVP_CIPHER* cipher = CbcCipherForKey(key.size());
    // EVP_CipherInit_ex receives bare pointers and reads as many bytes as the cipher needs, so a
    // short key or IV would be read past its end without this test.
    if (cipher == nullptr || iv.size() != 16) {
        return std::nullopt;
    }
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, Bytes(key), Bytes(iv), encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes when encrypting, so one extra block is enough: 5 bytes become 16,
    // and 16 become 32.
    std::string out(input.size() + 16, '\0');
    int written = 0;
    int finalWritten = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    // Final must write behind the bytes Update produced. When decrypting, it also checks and
    // strips the padding, so a padding error shows up only here.
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, Bytes(input), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), outBytes + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    // Rounds up to whole groups of three: 5 bytes give 4 * (7 / 3) = 8 characters. The NUL that
    // EVP_EncodeBlock appends falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    // This check comes before EVP_DecodeBlock because that function tolerates surrounding
    // whitespace. Once one '=' is seen only another may follow, so "QQ=A" is refused at the 'A'.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            // Padding: at most two, and only as the last characters.
            if (i + 2 < text.size()) {
                return std::nullopt;
            }
            ++padding;
        } else if (padding > 0 || !IsBase64Char(c)) {
            return std::nullopt;
        }
    }
    // Four characters decode to three bytes, padding included: "QUI=" yields 3, and taking off its
    // one '=' leaves 2.
    std::string out(3 * (text.size() / 4), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text),
                                  static_cast<int>(text.size()));
    if (n < 0) {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

Md5Digest Md5(std::string_view bytes) {
    Md5Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != digest.size()) {
        // Only an OpenSSL build without MD5 gets here; a silent wrong hash would corrupt stored keys.
        throw std::runtime_error("MD5 is not available in this OpenSSL build");
    }
    return digest;
}

std::string Md5Hex(std::string_view bytes) {
    const Md5Digest digest = Md5(bytes);
    // The explicit size matters because a digest may contain zero bytes.
    return HexEncode(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

std::string HexEncode(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // A plain char may be negative, which would make the table index negative; the byte 0xE9
        // must give 14 and 9, hence "e9".
        const auto b = static_cast<unsigned char>(c);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0f]);
    }
    return out;
}

std::optional<std::string> HexDecode(std::string_view text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    std::string out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = nibble(text[i]);
        const int lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        // For "4f", hi is 4 and lo is 15, giving 0x4f.
        out.push_back(static_cast<char>((hi << 4) | lo));
    }
    return out;
}

std::string Pbkdf2HmacSha1(std::string_view passphrase, std::string_view salt, int iterations,
                           std::size_t length) {
    std::string out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(passphrase.data(), static_cast<int>(passphrase.size()), Bytes(salt),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                          reinterpret_cast<unsigned char*>(out.data())) != 1) {
        // The return type has no room for a failure, so it is thrown rather than returned as a
        // string of zero bytes.
        throw std::runtime_error("PBKDF2-HMAC-SHA1 failed in OpenSSL");
    }
    return out;
}

std::optional<std::string> AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain) {
    return RunCbc(true, key, iv, plain);
}

std::optional<std::string> AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher) {
    // Padded output has at least one block, even for an empty plaintext, so an empty ciphertext
    // cannot come from AesCbcEncrypt.
    if (cipher.empty() || cipher.size() % 16 != 0) {
        return std::nullopt;
    }
    return RunCbc(false, key, iv, cipher);
}

}  // namespace platform::crypto
