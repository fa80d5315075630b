// The cipher of the two enciphered save files: AES-CBC with PKCS7 padding.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class RoomRapping {
public:
    // The UTF-8 text enciphered with the key (16, 24 or 32 bytes) and IV (16
    // bytes). nullopt when refused; *error then names the refused argument
    // ("plainText", "Key", "IV") or says the cipher failed.
    static std::optional<std::vector<std::uint8_t>> EncryptStringToBytes(std::string_view plainText,
                                                                         std::span<const std::uint8_t> Key,
                                                                         std::span<const std::uint8_t> IV,
                                                                         std::string* error = nullptr);
    // The reverse; nullopt for an empty argument ("cipherText", "Key", "IV")
    // or bytes that do not decipher with this key and IV.
    static std::optional<std::string> DecryptStringFromBytes(std::span<const std::uint8_t> cipherText,
                                                             std::span<const std::uint8_t> Key,
                                                             std::span<const std::uint8_t> IV,
                                                             std::string* error = nullptr);

    // The same cipher with one 16-byte block, the key's UTF-8 bytes cut or
    // zero-padded to 16, as both key and IV; the cipher text travels as Base64.
    static std::optional<std::string> Encrypt(std::string_view textToEncrypt, std::string_view key);
    static std::optional<std::string> Decrypt(std::string_view textToDecrypt, std::string_view key);
};
