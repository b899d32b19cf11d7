/*
 * Implements Rijndael with 32-byte blocks and keys, and CBC chaining on top of it. The S-box and
 * its inverse are computed at compile time, and the constructor expands the key into round keys
 * that the block methods only read, so one cipher object serves many blocks. The CBC functions
 * check the lengths, build a cipher for the call and carry a chain block from one step to the
 * next. Padding is neither added nor removed, so the output is as long as the input.
 */
#include "engine/crypto/rijndael256.h"

#include <string>

namespace eng::crypto {
namespace {

// Doubles a value in GF(2^8). When the top bit falls out, 0x1B folds it back in: 0x57 gives 0xAE,
// but 0x80 gives 0x1B.
constexpr std::uint8_t xtime(std::uint8_t x) {
    return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0x00));
}

// Multiplies in GF(2^8) by shift and add: each set bit of b xors in a, doubled as often as the
// bit's position. With b = 3 the result is a ^ xtime(a).
constexpr std::uint8_t mul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t r = 0;
    while (b) {
        if (b & 1) r ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return r;
}

struct Tables {
    std::array<std::uint8_t, 256> sbox{};
    std::array<std::uint8_t, 256> inv{};
};

// The S-box from its definition: the multiplicative inverse in GF(2^8) followed by the affine map.
constexpr Tables makeTables() {
    Tables t;
    for (int x = 0; x < 256; ++x) {
        // Zero has no inverse and stands in for its own, so x = 0 skips the search and ends up as
        // 0x63.
        std::uint8_t invx = 0;
        for (int y = 1; y < 256 && x != 0; ++y)
            if (mul(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)) == 1) {
                invx = static_cast<std::uint8_t>(y);
                break;
            }
        // Starting from 0x63 applies the constant of the affine map; each pass below then flips
        // one bit by the parity of five bits of the inverse.
        std::uint8_t s = 0x63;
        for (int bit = 0; bit < 8; ++bit) {
            const int b = ((invx >> bit) ^ (invx >> ((bit + 4) % 8)) ^ (invx >> ((bit + 5) % 8)) ^
                           (invx >> ((bit + 6) % 8)) ^ (invx >> ((bit + 7) % 8))) &
                          1;
            s ^= static_cast<std::uint8_t>(b << bit);
        }
        t.sbox[static_cast<std::size_t>(x)] = s;
        // The S-box is a permutation, so each slot of the inverse table is filled exactly once.
        t.inv[s] = static_cast<std::uint8_t>(x);
    }
    return t;
}

constexpr Tables kTables = makeTables();
static_assert(kTables.sbox[0x00] == 0x63 && kTables.sbox[0x53] == 0xED);

constexpr std::size_t kNb = 8;
// Row r moves left by kShift[r] columns with eight columns.
constexpr std::array<std::size_t, 4> kShift = {0, 1, 3, 4};

using Block = Rijndael256::Block;

// Xor undoes itself, so encryption and decryption share this step.
void addRoundKey(Block& s, const std::uint8_t* k) {
    for (std::size_t i = 0; i < Rijndael256::kBlock; ++i) s[i] ^= k[i];
}

void shiftRows(Block& s, bool inverse) {
    // The state lies column by column, with row r of column c at r + 4 * c. Reading from a copy
    // keeps bytes already moved from being moved again.
    Block t = s;
    for (std::size_t r = 1; r < 4; ++r)
        for (std::size_t c = 0; c < kNb; ++c) {
            // For row 2 (shift 3), the forward step fills column 0 from column 3, and the inverse
            // fills column 3 from (3 + 8 - 3) % 8 = 0.
            const std::size_t from = inverse ? (c + kNb - kShift[r]) % kNb : (c + kShift[r]) % kNb;
            s[r + 4 * c] = t[r + 4 * from];
        }
}

void mixColumns(Block& s, bool inverse) {
    // One matrix row is enough, as the other rows are its rotations: m[0] weights the byte in the
    // output's own row, m[1] the next row down, wrapping around.
    const std::array<std::uint8_t, 4> m =
        inverse ? std::array<std::uint8_t, 4>{14, 11, 13, 9} : std::array<std::uint8_t, 4>{2, 3, 1, 1};
    for (std::size_t c = 0; c < kNb; ++c) {
        std::uint8_t* col = &s[4 * c];
        // Each output byte depends on all four inputs, so they are saved before the column is
        // overwritten.
        const std::array<std::uint8_t, 4> a = {col[0], col[1], col[2], col[3]};
        for (std::size_t r = 0; r < 4; ++r)
            col[r] = static_cast<std::uint8_t>(mul(a[r], m[0]) ^ mul(a[(r + 1) % 4], m[1]) ^
                                               mul(a[(r + 2) % 4], m[2]) ^ mul(a[(r + 3) % 4], m[3]));
    }
}

Error lengthError(const char* what, std::size_t got, std::size_t want) {
    return Error{std::string(what) + " must be " + std::to_string(want) + " bytes, not " +
                 std::to_string(got)};
}

// Must pass before the callers take key.first<kKey>(), which requires at least that many bytes.
// Empty data is accepted, since 0 is a multiple of 32.
Result<void> checkArgs(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> data) {
    if (key.size() != Rijndael256::kKey) return lengthError("the key", key.size(), Rijndael256::kKey);
    if (iv.size() != Rijndael256::kBlock) return lengthError("the IV", iv.size(), Rijndael256::kBlock);
    if (data.size() % Rijndael256::kBlock != 0)
        return Error{"the data is not a whole number of 32-byte blocks (" + std::to_string(data.size()) +
                     " bytes)"};
    return {};
}

}  // namespace

Rijndael256::Rijndael256(std::span<const std::uint8_t, kKey> key) {
    constexpr std::size_t nk = kKey / 4;
    // 8 * 15 = 120 words of 4 bytes, exactly the 480 bytes of roundKeys_.
    constexpr std::size_t words = kNb * (kRounds + 1);
    std::array<std::array<std::uint8_t, 4>, words> w{};
    for (std::size_t i = 0; i < nk; ++i)
        for (std::size_t j = 0; j < 4; ++j) w[i][j] = key[4 * i + j];
    std::uint8_t rcon = 1;
    for (std::size_t i = nk; i < words; ++i) {
        std::array<std::uint8_t, 4> t = w[i - 1];
        // The first word of each group of eight is rotated, substituted and mixed with rcon, which
        // doubles in the field after each use: 1, 2, 4 and so on.
        if (i % nk == 0) {
            t = {kTables.sbox[t[1]], kTables.sbox[t[2]], kTables.sbox[t[3]], kTables.sbox[t[0]]};
            t[0] ^= rcon;
            rcon = xtime(rcon);
        } else if (i % nk == 4) {
            // With an eight-word key the word halfway through each group (i = 12, 20, ...) is
            // substituted too, without rotation or rcon.
            for (auto& b : t) b = kTables.sbox[b];
        }
        for (std::size_t j = 0; j < 4; ++j) w[i][j] = static_cast<std::uint8_t>(w[i - nk][j] ^ t[j]);
    }
    for (std::size_t i = 0; i < words; ++i)
        for (std::size_t j = 0; j < 4; ++j) roundKeys_[4 * i + j] = w[i][j];
}

void Rijndael256::encryptBlock(Block& s) const {
    addRoundKey(s, roundKeys_.data());
    for (int round = 1; round <= kRounds; ++round) {
        for (auto& b : s) b = kTables.sbox[b];
        shiftRows(s, false);
        // The last round has no column mixing, and decryptBlock relies on that: it starts without
        // undoing one.
        if (round != kRounds) mixColumns(s, false);
        addRoundKey(s, roundKeys_.data() + kBlock * static_cast<std::size_t>(round));
    }
}

// Runs encryptBlock backwards from the last round key. Row shift and substitution may swap places,
// as substitution treats each byte alone, but the round key must come off before the mixing is
// undone.
void Rijndael256::decryptBlock(Block& s) const {
    addRoundKey(s, roundKeys_.data() + kBlock * kRounds);
    for (int round = kRounds - 1; round >= 0; --round) {
        shiftRows(s, true);
        for (auto& b : s) b = kTables.inv[b];
        addRoundKey(s, roundKeys_.data() + kBlock * static_cast<std::size_t>(round));
        // Round key 0 was added before any mixing, so there is none to undo at the end.
        if (round != 0) mixColumns(s, true);
    }
}

Result<Bytes> rijndael256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                    std::span<const std::uint8_t> data) {
    if (auto ok = checkArgs(key, iv, data); !ok) return ok.error();
    const Rijndael256 cipher(key.first<Rijndael256::kKey>());
    Block chain;
    std::copy(iv.begin(), iv.end(), chain.begin());
    Bytes out(data.size());
    for (std::size_t at = 0; at < data.size(); at += Rijndael256::kBlock) {
        // The chain holds the IV at first, then the previous ciphertext block. Encrypting it in
        // place makes it both this block's output and the next block's link.
        for (std::size_t i = 0; i < Rijndael256::kBlock; ++i) chain[i] ^= data[at + i];
        cipher.encryptBlock(chain);
        std::copy(chain.begin(), chain.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return out;
}

Result<Bytes> rijndael256CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                    std::span<const std::uint8_t> data) {
    if (auto ok = checkArgs(key, iv, data); !ok) return ok.error();
    const Rijndael256 cipher(key.first<Rijndael256::kKey>());
    Block chain;
    std::copy(iv.begin(), iv.end(), chain.begin());
    Bytes out(data.size());
    for (std::size_t at = 0; at < data.size(); at += Rijndael256::kBlock) {
        Block block;
        std::copy(data.begin() + static_cast<std::ptrdiff_t>(at),
                  data.begin() + static_cast<std::ptrdiff_t>(at + Rijndael256::kBlock), block.begin());
        // decryptBlock overwrites the block, but the next one must be xored with this ciphertext,
        // so a copy is kept.
        const Block cipherText = block;
        cipher.decryptBlock(block);
        for (std::size_t i = 0; i < Rijndael256::kBlock; ++i) out[at + i] = block[i] ^ chain[i];
        chain = cipherText;
    }
    return out;
}

}  // namespace eng::crypto
