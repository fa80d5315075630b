// AES in CBC mode with PKCS7 padding, over OpenSSL's libcrypto.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace eng::crypto {

// The key is 16, 24 or 32 bytes (AES-128/192/256), the IV 16 bytes; anything
// else, or a cipher text that does not decipher (wrong key, bad padding,
// not whole blocks), gives nullopt.
std::optional<std::vector<std::uint8_t>> AesCbcEncrypt(std::span<const std::uint8_t> plain,
                                                       std::span<const std::uint8_t> key,
                                                       std::span<const std::uint8_t> iv);
std::optional<std::vector<std::uint8_t>> AesCbcDecrypt(std::span<const std::uint8_t> cipher,
                                                       std::span<const std::uint8_t> key,
                                                       std::span<const std::uint8_t> iv);

bool IsAesKeySize(size_t bytes);

}  // namespace eng::crypto
