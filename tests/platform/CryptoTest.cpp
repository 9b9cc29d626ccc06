/*
 * Checks the crypto helpers against published vectors and their own round trips, then the JSON
 * helpers' error reports. Malformed input must come back as an empty optional or an error text, so
 * callers can tell a refusal from an empty but valid result.
 */
#include <gtest/gtest.h>

#include "platform/Crypto.h"
#include "platform/JsonFile.h"

namespace crypto = platform::crypto;

namespace {

// Dereferences the decoded optional unchecked, so it is only for well-formed hex literals.
std::string Hex(const std::string& text) {
    return *crypto::HexDecode(text);
}

}  // namespace

TEST(Crypto, Base64MatchesTheStandardVectorsAndRefusesMalformedText) {
    // The lengths cover two, one and no padding characters. The bytes ff fe give the six-bit
    // values 63, 63 and 56, which reaches the slash at the end of the alphabet.
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(crypto::Base64Encode(plain), encoded);
        EXPECT_EQ(crypto::Base64Decode(encoded), plain) << encoded;
    }
    // Covers a wrong length, text after padding, too much or misplaced padding, whitespace at
    // either end and the URL-safe alphabet's dash.
    for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zm9v\n", " Zm9v", "Zm-v", "=Zm9", "Zm=v"}) {
        EXPECT_EQ(crypto::Base64Decode(bad), std::nullopt) << bad;
    }
}

TEST(Crypto, Md5AndPbkdf2MatchPublishedVectors) {
    EXPECT_EQ(crypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // RFC 6070.
    EXPECT_EQ(crypto::HexEncode(crypto::Pbkdf2HmacSha1("password", "salt", 2, 20)),
              "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
    // SHA-1 yields 20 bytes a block, so 25 bytes need a second block cut to 5, which the first
    // vector does not reach.
    EXPECT_EQ(crypto::HexEncode(crypto::Pbkdf2HmacSha1("passwordPASSWORDpassword",
                                                       "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25)),
              "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
    // A longer request continues the same stream.
    EXPECT_EQ(crypto::Pbkdf2HmacSha1("p", "s", 10, 48).substr(0, 32),
              crypto::Pbkdf2HmacSha1("p", "s", 10, 32));
}

TEST(Crypto, AesCbcMatchesNistAndPadsWithPkcs7) {
    // NIST SP 800-38A F.2.5, first block.
    const std::string key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string iv = Hex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = Hex("6bc1bee22e409f96e93d7e117393172a");
    const auto cipher = crypto::AesCbcEncrypt(key, iv, plain);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 32u);  // a whole block of padding follows a full block
    // Only the first block is compared, because the published vector has no padding block.
    EXPECT_EQ(crypto::HexEncode(cipher->substr(0, 16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    EXPECT_EQ(crypto::AesCbcDecrypt(key, iv, *cipher), plain);

    // 0, 1 and 15 bytes all pad to 16, and 33 bytes pad to 48.
    for (const std::string& text :
         std::vector<std::string>{"", "a", std::string(15, 'x'), std::string(33, 'y')}) {
        const auto c = crypto::AesCbcEncrypt(key, iv, text);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->size(), (text.size() / 16 + 1) * 16);
        EXPECT_EQ(crypto::AesCbcDecrypt(key, iv, *c), text);
    }
}

TEST(Crypto, AesCbcRefusesBadInputsInsteadOfGuessing) {
    const std::string key(32, 'k');
    const std::string iv(16, 'i');
    EXPECT_EQ(crypto::AesCbcEncrypt(std::string(31, 'k'), iv, "x"), std::nullopt);
    EXPECT_EQ(crypto::AesCbcEncrypt(key, std::string(8, 'i'), "x"), std::nullopt);
    // Padding adds at least one byte, so even empty text encrypts to a whole block and an empty
    // cipher cannot be genuine.
    EXPECT_EQ(crypto::AesCbcDecrypt(key, iv, ""), std::nullopt);
    EXPECT_EQ(crypto::AesCbcDecrypt(key, iv, std::string(17, 'c')), std::nullopt);
    // Whole blocks that do not end in valid padding (decrypting under the wrong key).
    const auto cipher = crypto::AesCbcEncrypt(key, iv, "some text to hide");
    int refused = 0;
    // One of the 26 keys, all k, is the right one, so at most 25 can be refused; the bound leaves
    // room for a few chance hits.
    for (char c = 'a'; c <= 'z'; ++c) {
        refused += crypto::AesCbcDecrypt(std::string(32, c), iv, *cipher) ? 0 : 1;
    }
    EXPECT_GT(refused, 20);  // a wrong key rarely yields valid padding by chance
}

TEST(JsonFile, ReportsWhyADocumentIsBad) {
    EXPECT_EQ(platform::ParseJson(R"({"a": 1})")->at("a"), 1);
    const auto bad = platform::ParseJson("{\"a\": ");
    EXPECT_FALSE(bad);
    EXPECT_FALSE(bad.error().empty());
    const auto missing = platform::LoadJsonFile("/nonexistent/x.json");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("does not exist"), std::string::npos);
    // A lone ff byte is not valid UTF-8, on which the JSON library throws by default. Here it is
    // written as the replacement character, three bytes in UTF-8.
    EXPECT_EQ(platform::DumpJson(nlohmann::json(std::string("\xff"))), "\"\xef\xbf\xbd\"");
}
