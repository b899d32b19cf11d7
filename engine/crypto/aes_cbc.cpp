/*
 * Encrypts and decrypts byte buffers with AES-128-CBC through OpenSSL's EVP interface, and draws
 * random bytes with RAND_bytes. Both directions share one helper, which checks the sizes, then
 * creates, initialises, feeds and finishes a context local to the call, so no cipher state carries
 * over between calls. A failure comes back as an Error, without partial output.
 */
#include "engine/crypto/aes_cbc.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>
#include <string>

namespace eng::crypto {
namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

Result<std::vector<std::uint8_t>> run(bool encrypt, std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data) {
    if (key.size() != kAes128Key) return Error{"the key must be 16 bytes, not " + std::to_string(key.size())};
    if (iv.size() != kAesBlock) return Error{"the IV must be 16 bytes, not " + std::to_string(iv.size())};
    // Only decryption needs whole blocks. Padded ciphertext is never empty, so 0 or 20 bytes are
    // refused, while encryption takes either.
    if (!encrypt && (data.empty() || data.size() % kAesBlock != 0))
        return Error{"the ciphertext is not a whole number of 16-byte blocks (" +
                     std::to_string(data.size()) + " bytes)"};
    // EVP takes lengths as int. Keeping one block spare means len + tail fits in an int as well.
    if (data.size() > static_cast<std::size_t>(INT_MAX) - kAesBlock) return Error{"the data is too large"};
    // The transform is released on every path, failures included.
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return Error{"cannot make a cipher context"};
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return Error{"cannot set up the cipher"};
    // Padding adds 1 to 16 bytes, so one extra block holds the largest result: 16 bytes in give 32
    // out, and so do 20.
    std::vector<std::uint8_t> out(data.size() + kAesBlock);
    int len = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &len, data.data(), static_cast<int>(data.size())) != 1)
        return Error{"the cipher failed"};
    int tail = 0;
    // Writes after the len bytes already produced. When decrypting, the padding can be judged only
    // here, once the last block is known.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + len, &tail) != 1)
        return Error{encrypt ? "the cipher failed" : "bad padding (wrong key or IV, or damaged data)"};
    out.resize(static_cast<std::size_t>(len + tail));
    return out;
}

}  // namespace

Result<std::vector<std::uint8_t>> aes128CbcEncrypt(std::span<const std::uint8_t> key,
                                                   std::span<const std::uint8_t> iv,
                                                   std::span<const std::uint8_t> data) {
    return run(true, key, iv, data);
}

Result<std::vector<std::uint8_t>> aes128CbcDecrypt(std::span<const std::uint8_t> key,
                                                   std::span<const std::uint8_t> iv,
                                                   std::span<const std::uint8_t> data) {
    return run(false, key, iv, data);
}

Result<std::vector<std::uint8_t>> randomBytes(std::size_t count) {
    std::vector<std::uint8_t> out(count);
    if (count > static_cast<std::size_t>(INT_MAX)) return Error{"too many random bytes asked for"};
    // A count of zero skips the generator and gives an empty vector.
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
        return Error{"no random bytes from the system"};
    return out;
}

}  // namespace eng::crypto
