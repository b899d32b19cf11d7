// Rijndael with a 256-bit block and a 256-bit key (14 rounds), the block size AES left out.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/result.h"

namespace eng::crypto {

using Bytes = std::vector<std::uint8_t>;

class Rijndael256 {
public:
    static constexpr std::size_t kBlock = 32;
    static constexpr std::size_t kKey = 32;
    using Block = std::array<std::uint8_t, kBlock>;

    explicit Rijndael256(std::span<const std::uint8_t, kKey> key);

    void encryptBlock(Block& block) const;
    void decryptBlock(Block& block) const;

private:
    static constexpr int kRounds = 14;
    // (kRounds + 1) round keys of kBlock bytes, in state order.
    std::array<std::uint8_t, kBlock*(kRounds + 1)> roundKeys_{};
};

// CBC over whole blocks: the input must be a whole number of 32-byte blocks (an empty input
// gives an empty output); key and IV must be 32 bytes each.
Result<Bytes> rijndael256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                    std::span<const std::uint8_t> data);
Result<Bytes> rijndael256CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                    std::span<const std::uint8_t> data);

}  // namespace eng::crypto
