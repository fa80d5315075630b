// The save cipher: known answers with the example settings, and refusals.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include "engine/core/JsonFields.h"
#include "engine/serial/NrbfWriter.h"
#include "save/CostumeSetData.h"
#include "save/RoomRapping.h"
#include "save/ValidateData.h"

namespace {

// The result is a view without a copy, so the text must outlive it. That holds here for string
// literals, whose bytes last for the whole run.
std::span<const std::uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Gives the digest as lower-case hex, high half of each byte first: 0xA3 becomes "a3". The loop
// runs over n, the length that EVP_Digest reports, so a digest that fails leaves an empty string,
// which matches no expected value.
std::string Sha256(const std::vector<std::uint8_t>& b) {
    unsigned char md[32];
    unsigned int n = 0;
    EVP_Digest(b.data(), b.size(), md, &n, EVP_sha256(), nullptr);
    static const char* d = "0123456789abcdef";
    std::string s;
    for (unsigned i = 0; i < n; ++i) (s += d[md[i] >> 4]) += d[md[i] & 15];
    return s;
}

// The key is 24 bytes and the IV 16. The known hashes below depend on both, so changing a
// character of either means new hashes.
const auto kKey = Bytes("MarbleOwlGardenKT_Window");
const auto kIV = Bytes("CopperKiteDawn42");

// Follows a record through each stage of saving, in order: JSON text, cipher, wrapped file, hash,
// and back to the text. The first expectation to fail therefore shows which stage changed. The
// default wallet is 93 bytes of JSON, which encrypts to 96, the next multiple of 16; the byte
// array wrapper adds 28 and gives 124.
template <class T> void ExpectKnownFile(T record, std::string_view json, size_t cipherSize, size_t fileSize,
                                        std::string_view sha) {
    EXPECT_EQ(eng::ToJsonText(record), json);
    auto cipher = RoomRapping::EncryptStringToBytes(json, kKey, kIV);
    // An assertion rather than an expectation, because the lines below dereference the result.
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), cipherSize);
    auto file = eng::nrbf::WriteByteArray(*cipher);
    EXPECT_EQ(file.size(), fileSize);
    EXPECT_EQ(Sha256(file), sha);
    EXPECT_EQ(RoomRapping::DecryptStringFromBytes(*cipher, kKey, kIV), json);
}

TEST(SaveCipher, DefaultWalletFileKnownAnswer) {
    ExpectKnownFile(ValidateData{},
                    R"({"coin":200,"hintCoupon":0,"PurchaseCoinItems":[],"PurchaseHintItems":[],"PromotionItems":[]})", 96,
                    124, "66b7347208048b994afd6c8e54b90dd4662b903a0ab6cb8859ed3b4b174bd8b6");
}

TEST(SaveCipher, DefaultCostumeFileKnownAnswer) {
    ExpectKnownFile(CostumeSetData{},
                    R"({"schmitz":"Default","marisol":"Default","erich":"Default","creature":"Default",)"
                    R"("piers":"Default","stoneboy":"Default","stoneboy2":"Default","oldaldric":"Default"})",
                    176, 204, "3d6332761836e8f7eb68ccb8a0bc4008be2838ae327b369a715a5d0f8a100d1f");
}

TEST(SaveCipher, RefusesEmptyOrMalformedArguments) {
    // One whole block, so in the key and IV cases the length of the cipher text gives no ground
    // for refusal.
    const std::vector<std::uint8_t> cipher(16, 0x11);
    // The error column holds the name of the argument that must be reported as refused. Each row
    // spoils one argument and leaves the others usable.
    struct Case { const char* name; std::string_view text; std::span<const std::uint8_t> key, iv; const char* error; } cases[] = {
        {"empty text", "", kKey, kIV, "plainText"},
        {"empty key", "x", {}, kIV, "Key"},
        {"key of 20 bytes", "x", kKey.first(20), kIV, "Key"},
        {"empty IV", "x", kKey, {}, "IV"},
        {"IV of 8 bytes", "x", kKey, kIV.first(8), "IV"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(RoomRapping::EncryptStringToBytes(c.text, c.key, c.iv, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        // Deciphering has no plain text to leave empty, so this row passes an empty cipher text
        // instead and expects that argument's name.
        if (c.text.empty()) {
            EXPECT_FALSE(RoomRapping::DecryptStringFromBytes({}, c.key, c.iv, &error));
            EXPECT_EQ(error, "cipherText");
        } else {
            EXPECT_FALSE(RoomRapping::DecryptStringFromBytes(cipher, c.key, c.iv, &error)) << c.name;
            EXPECT_EQ(error, c.error) << c.name;
        }
    }
}

TEST(SaveCipher, WrongKeyOrTamperedBytesDoNotDecipher) {
    auto cipher = *RoomRapping::EncryptStringToBytes(R"({"coin":200})", kKey, kIV);
    // The key differs only in its last letter and keeps its 24 bytes, so the length check cannot
    // be what refuses it. All inputs are fixed, which makes the outcome the same on every run.
    EXPECT_FALSE(RoomRapping::DecryptStringFromBytes(cipher, Bytes("MarbleOwlGardenKT_Windox"), kIV));
    auto cut = cipher;
    cut.pop_back();  // not whole blocks
    EXPECT_FALSE(RoomRapping::DecryptStringFromBytes(cut, kKey, kIV));
}

TEST(SaveCipher, ShortKeyFormTravelsAsBase64) {
    // This form takes text keys and accepts one of 5 characters, while the byte form above refuses
    // one of 20.
    auto text = RoomRapping::Encrypt("hello", "short");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size() % 4, 0u);
    EXPECT_EQ(RoomRapping::Decrypt(*text, "short"), "hello");
    // The key is cut at 16 bytes, so only the first 16 count.
    EXPECT_EQ(RoomRapping::Decrypt(*RoomRapping::Encrypt("hi", "0123456789abcdefXYZ"), "0123456789abcdef"), "hi");
    // The space and the exclamation mark lie outside the Base64 alphabet, and 11 characters are
    // not a multiple of 4.
    EXPECT_FALSE(RoomRapping::Decrypt("not base64!", "short"));
}

}  // namespace
