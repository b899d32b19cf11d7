// AES-128 in CBC mode with PKCS#7 padding, and cryptographic random bytes, through OpenSSL.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/result.h"

namespace eng::crypto {

inline constexpr std::size_t kAes128Key = 16;
inline constexpr std::size_t kAesBlock = 16;

// Key and IV must be 16 bytes. Encryption always adds padding (a whole block for a whole input).
Result<std::vector<std::uint8_t>> aes128CbcEncrypt(std::span<const std::uint8_t> key,
                                                   std::span<const std::uint8_t> iv,
                                                   std::span<const std::uint8_t> data);
// Fails on a partial block, an empty input or bad padding.
Result<std::vector<std::uint8_t>> aes128CbcDecrypt(std::span<const std::uint8_t> key,
                                                   std::span<const std::uint8_t> iv,
                                                   std::span<const std::uint8_t> data);

Result<std::vector<std::uint8_t>> randomBytes(std::size_t count);

}  // namespace eng::crypto
