/*
 * Encrypts and decrypts byte buffers with AES-CBC through OpenSSL's EVP interface. Both public
 * calls share one routine and differ only in a direction flag, and the key length alone picks the
 * AES variant. Each call builds its own cipher context, so no state carries over between calls.
 */
#include "engine/crypto/AesCbc.h"

#include <memory>
#include <openssl/evp.h>

namespace eng::crypto {
namespace {

const EVP_CIPHER* CipherFor(size_t keyBytes) {
    switch (keyBytes) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: return nullptr;
    }
}

std::optional<std::vector<std::uint8_t>> Run(bool encrypt, std::span<const std::uint8_t> in,
                                             std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
    const EVP_CIPHER* cipher = CipherFor(key.size());
    // OpenSSL is handed bare key and IV pointers and reads as many bytes as the cipher needs, so
    // both lengths must be checked before the init call.
    if (!cipher || iv.size() != 16) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // PKCS7 padding is the default; the output is at most one block longer.
    std::vector<std::uint8_t> out(in.size() + 16);
    int n = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1) return std::nullopt;
    // Encrypting, this writes the padded last block; decrypting, it checks and strips the padding,
    // so bad padding shows up only here. Encrypting 16 bytes gives n = 16 and tail = 16.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1) return std::nullopt;
    out.resize(size_t(n) + size_t(tail));
    return out;
}

}  // namespace

bool IsAesKeySize(size_t bytes) { return CipherFor(bytes) != nullptr; }

std::optional<std::vector<std::uint8_t>> AesCbcEncrypt(std::span<const std::uint8_t> plain,
                                                       std::span<const std::uint8_t> key,
                                                       std::span<const std::uint8_t> iv) {
    return Run(true, plain, key, iv);
}

std::optional<std::vector<std::uint8_t>> AesCbcDecrypt(std::span<const std::uint8_t> cipher,
                                                       std::span<const std::uint8_t> key,
                                                       std::span<const std::uint8_t> iv) {
    return Run(false, cipher, key, iv);
}

}  // namespace eng::crypto
