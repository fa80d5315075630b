// Standard Base64 (with padding) over OpenSSL's libcrypto.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng::crypto {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// nullopt for text that is not whole, padded Base64.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace eng::crypto
