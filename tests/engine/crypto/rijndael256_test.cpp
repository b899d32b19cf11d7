/*
 * Holds the engine's ciphers and Base64 to outside evidence. The cipher with 32-byte blocks must
 * match libmcrypt byte for byte on the same key, IV and padded data, then decrypt its own output
 * back to that data. Base64 and AES-128 are held to round trips, output sizes and inputs they must
 * refuse. Refusals show as a result whose ok() is false.
 */
#include <gtest/gtest.h>
#include <mcrypt.h>

#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "engine/crypto/crypto.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes randomBytes(eng::Random& r, std::size_t n) {
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(r.range(0, 256));
    return b;
}

// libmcrypt's "rijndael-256" in CBC mode: the independent reference.
Bytes oracleEncrypt(Bytes key, Bytes iv, Bytes data) {
    MCRYPT td =
        mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
    EXPECT_TRUE(td != MCRYPT_FAILED);
    // The vectors came in by value because mcrypt takes non-const pointers and encrypts the data
    // in place.
    EXPECT_EQ(mcrypt_generic_init(td, key.data(), static_cast<int>(key.size()), iv.data()), 0);
    if (!data.empty()) mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    return data;
}

TEST(Rijndael256, MatchesTheReferenceForRandomKeysIvsAndLengths) {
    eng::Random r(20261224);
    for (std::size_t len = 0; len <= 200; ++len) {
        const Bytes key = randomBytes(r, 32), iv = randomBytes(r, 32);
        Bytes data = randomBytes(r, len);
        // Length 33 becomes (33 + 31) / 32 * 32 = 64, while 0 and 32 stay as they are.
        data.resize((len + 31) / 32 * 32, 0);  // zero padding, as the text cipher pads
        const auto ours = eng::crypto::rijndael256CbcEncrypt(key, iv, data);
        ASSERT_TRUE(ours.ok()) << len;
        ASSERT_EQ(ours.value(), oracleEncrypt(key, iv, data)) << "length " << len;
        const auto back = eng::crypto::rijndael256CbcDecrypt(key, iv, ours.value());
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(back.value(), data);
    }
}

TEST(Rijndael256, RefusesWrongLengths) {
    const Bytes k32(32, 1), k16(16, 1), block(32, 0), partial(33, 0);
    EXPECT_FALSE(eng::crypto::rijndael256CbcEncrypt(k16, k32, block).ok());
    EXPECT_FALSE(eng::crypto::rijndael256CbcEncrypt(k32, k16, block).ok());
    EXPECT_FALSE(eng::crypto::rijndael256CbcEncrypt(k32, k32, partial).ok());
    EXPECT_FALSE(eng::crypto::rijndael256CbcDecrypt(k32, k32, partial).ok());
    // No bytes at all is still a whole number of blocks, so this succeeds.
    EXPECT_TRUE(eng::crypto::rijndael256CbcEncrypt(k32, k32, Bytes{}).value().empty());
}

TEST(Base64, RoundTripsAndRefusesMalformedText) {
    eng::Random r(7);
    for (std::size_t n = 0; n < 10; ++n) {
        const Bytes b = randomBytes(r, n);
        const std::string t = eng::crypto::base64Encode(b);
        // Each started group of three bytes gives four characters: n = 4 gives 6 / 3 * 4 = 8.
        EXPECT_EQ(t.size(), (n + 2) / 3 * 4);
        EXPECT_EQ(eng::crypto::base64Decode(t).value(), b);
    }
    EXPECT_EQ(eng::crypto::base64Encode(Bytes{'f', 'o', 'o', 'b'}), "Zm9vYg==");
    // In order: a length not divisible by four, three pad signs, a pad sign in the middle, a
    // foreign character, leftover bits that are not zero ('h' where 'g' gives the same byte), and
    // text after the pad.
    for (const char* bad : {"Zm9", "Zm9vY===", "Zm=vYg==", "Zm9v!g==", "Zm9vYh==", "Zg=a"})
        EXPECT_FALSE(eng::crypto::base64Decode(bad).ok()) << bad;
}

TEST(Aes128Cbc, RoundTripsAndRefusesBadInput) {
    const Bytes key(16, 3), iv(16, 9), data = {1, 2, 3};
    const auto enc = eng::crypto::aes128CbcEncrypt(key, iv, data);
    ASSERT_TRUE(enc.ok());
    EXPECT_EQ(enc.value().size(), 16u);
    EXPECT_EQ(eng::crypto::aes128CbcDecrypt(key, iv, enc.value()).value(), data);
    // A full block still gets padding, a whole block of it, so 16 bytes become 32.
    EXPECT_EQ(eng::crypto::aes128CbcEncrypt(key, iv, Bytes(16, 0)).value().size(), 32u);
    EXPECT_FALSE(eng::crypto::aes128CbcDecrypt(key, iv, Bytes(15, 0)).ok());
    EXPECT_FALSE(eng::crypto::aes128CbcDecrypt(key, iv, Bytes{}).ok());
    EXPECT_FALSE(eng::crypto::aes128CbcEncrypt(Bytes(15, 0), iv, data).ok());
    EXPECT_FALSE(eng::crypto::aes128CbcEncrypt(key, Bytes(17, 0), data).ok());
    EXPECT_EQ(eng::crypto::randomBytes(16).value().size(), 16u);
}

}  // namespace
