/*
 * Enciphers text with AES in CBC mode and turns it back, in two layers. The byte layer checks its
 * input, key and IV before calling the cipher, and reports failure as an empty optional with a
 * message if the caller wants one. The text layer derives one block from a key string, passes it
 * as both key and IV, and carries the bytes as Base64, so decoding comes before deciphering.
 */
#include "save/RoomRapping.h"

#include <array>
#include <cstring>

#include "engine/crypto/AesCbc.h"
#include "engine/crypto/Base64.h"

namespace {

// Always returns false, so a check can store its reason and fail in one statement.
bool Refuse(std::string* error, const char* what) {
    if (error) *error = what;
    return false;
}

// The argument checks shared by both directions.
bool Accept(size_t input, const char* inputName, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
            std::string* error) {
    // The first failed check sets the message: empty input with a bad key reports the input's
    // name.
    if (input == 0) return Refuse(error, inputName);
    if (!eng::crypto::IsAesKeySize(key.size())) return Refuse(error, "Key");
    // CBC combines the IV with the first 16-byte block, so its size stays fixed whatever the key
    // size.
    if (iv.size() != 16) return Refuse(error, "IV");
    return true;
}

// Views the caller's characters without copying, so they must outlive the span.
std::span<const std::uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::array<std::uint8_t, 16> ShortKey(std::string_view key) {
    // Starts zeroed, so "abc" becomes three bytes and 13 zeros; a 20-character key keeps its first
    // 16.
    std::array<std::uint8_t, 16> block{};
    std::memcpy(block.data(), key.data(), std::min(key.size(), block.size()));
    return block;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> RoomRapping::EncryptStringToBytes(std::string_view plainText,
                                                                           std::span<const std::uint8_t> Key,
                                                                           std::span<const std::uint8_t> IV,
                                                                           std::string* error) {
    if (!Accept(plainText.size(), "plainText", Key, IV, error)) return std::nullopt;
    auto out = eng::crypto::AesCbcEncrypt(Bytes(plainText), Key, IV);
    if (!out) Refuse(error, "cipher failed");
    return out;
}

std::optional<std::string> RoomRapping::DecryptStringFromBytes(std::span<const std::uint8_t> cipherText,
                                                               std::span<const std::uint8_t> Key,
                                                               std::span<const std::uint8_t> IV, std::string* error) {
    if (!Accept(cipherText.size(), "cipherText", Key, IV, error)) return std::nullopt;
    auto plain = eng::crypto::AesCbcDecrypt(cipherText, Key, IV);
    if (!plain) {
        Refuse(error, "cipher text does not decipher with this key and IV");
        return std::nullopt;
    }
    return std::string(plain->begin(), plain->end());
}

std::optional<std::string> RoomRapping::Encrypt(std::string_view textToEncrypt, std::string_view key) {
    auto block = ShortKey(key);
    auto out = EncryptStringToBytes(textToEncrypt, block, block);
    if (!out) return std::nullopt;
    return eng::crypto::Base64Encode(*out);
}

std::optional<std::string> RoomRapping::Decrypt(std::string_view textToDecrypt, std::string_view key) {
    auto bytes = eng::crypto::Base64Decode(textToDecrypt);
    if (!bytes) return std::nullopt;
    // Must match the block Encrypt builds, or earlier output no longer deciphers.
    auto block = ShortKey(key);
    return DecryptStringFromBytes(*bytes, block, block);
}
