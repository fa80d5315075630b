/*
 * Converts between bytes and padded Base64 text with OpenSSL's block coder, correcting its output
 * lengths.
 */
#include "engine/crypto/Base64.h"

#include <openssl/evp.h>

namespace eng::crypto {

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
    // appends: 5 bytes need 8 + 1. The returned count leaves the NUL out, so the resize drops it.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(size_t(n));
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out(text.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // The block decoder counts the bytes that padding stands for; drop them.
    size_t pad = 0;
    if (!text.empty() && text.back() == '=') pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    // "TWE=" decodes to n = 3 with pad = 1, leaving 2 bytes.
    out.resize(size_t(n) - pad);
    return out;
}

}  // namespace eng::crypto
