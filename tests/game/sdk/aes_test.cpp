/*
 * Checks two separate ciphers and the settings they run on. The text cipher works in blocks of 32
 * bytes, fills up with zeros and gives the same output each time; the byte cipher works in blocks
 * of 16, puts a new IV in front and removes its own padding. The typed functions turn a number,
 * character or truth value into bytes and use the byte cipher. Settings are loaded, then
 * configured once for calls that take no key, and errors come back in the result, so each test
 * checks ok() or takes the value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/crypto/crypto.h"
#include "game/sdk/util/AES.h"
#include "sdk/SdkTestApp.h"
#include "support/TestApp.h"

namespace decider {
namespace {

using Bytes = AES::Bytes;

// The packaged cipher settings, loaded as the app loads them at start.
class AesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The app is needed only while loading. The settings outlive it in the fixture, for tests
        // that pass keys themselves, and in AES, which Configure sets anew before each test.
        testing::TestApp app(testing::freshFolder("aes"));
        auto s = AES::LoadSettings(app.resources, app.platform.folders.data);
        ASSERT_TRUE(s.ok()) << s.error().message;
        settings = s.value();
        ASSERT_TRUE(AES::Configure(settings).ok());
    }
    AES::Settings settings;
};

TEST_F(AesTest, TheTextCipherPadsWithZerosToWholeBlocks) {
    // One full block of 32 bytes is 44 characters in Base64. One byte more takes a second block,
    // 64 bytes in all, which is 88 characters.
    const std::string exact(32, 'a'), longer(33, 'b');
    EXPECT_EQ(AES::encrypt(exact).value().size(), 44u);
    const std::string enc = AES::encrypt(longer).value();
    EXPECT_EQ(enc.size(), 88u);
    // Decrypting does not strip the zeros: 33 letters come back with 31 zeros behind them. A
    // caller who needs the exact text has to cut them off, since the length is not stored.
    EXPECT_EQ(AES::decrypt(enc).value(), longer + std::string(31, '\0'));
    EXPECT_EQ(AES::decrypt(AES::encrypt(exact).value()).value(), exact);
    // Nothing to encrypt means no block at all, unlike the byte cipher, which gives 32 bytes for
    // empty data.
    EXPECT_EQ(AES::encrypt("").value(), "");
    // The same settings give the same text: the cipher has no random part.
    EXPECT_EQ(AES::encrypt("héllo").value(),
              AES::EncryptRJ256(settings.AES_KEY, settings.AES_IV, "héllo").value());
}

TEST_F(AesTest, TheByteCipherPutsAFreshIvBeforeEachCiphertext) {
    const Bytes empty;
    const Bytes a = AES::Encrypt(empty).value(), b = AES::Encrypt(empty).value();
    // 16 bytes of IV and 16 of padding: the padding is present even when there is no data, which
    // is how an empty value can be told from a damaged one.
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(Bytes(a.begin(), a.begin() + 16), Bytes(b.begin(), b.begin() + 16));
    EXPECT_TRUE(AES::Decrypt(a).value().empty());
    const Bytes data = {0, 1, 2, 250, 251};
    EXPECT_EQ(AES::Decrypt(AES::Encrypt(data).value()).value(), data);
    EXPECT_EQ(AES::Decrypt(AES::Encrypt("déjà vu").value()).value(), "déjà vu");
    const Bytes iv(16, 7);
    const std::string noPrefix = AES::EncryptIV("x", iv).value();
    // With an IV passed in, the output is the single block alone. The IV is not stored, so the
    // caller has to keep it for decrypting.
    EXPECT_EQ(eng::crypto::base64Decode(noPrefix).value().size(), 16u);
    EXPECT_EQ(AES::DecryptIV(noPrefix, iv).value(), "x");
    const Bytes key(16, 5);
    EXPECT_EQ(AES::DecryptKeyIV(AES::EncryptKeyIV(data, key, iv).value(), key, iv).value(), data);
}

// Each value's encrypted form is the IV and one block; its plain form has the listed size.
TEST_F(AesTest, TheTypedFamilyRoundTripsWithItsByteCounts) {
    // Base64 is undone first, then the byte form of Decrypt takes off the IV and padding, which
    // leaves the value's own bytes to count. Each type here has at most 8 bytes, so one block of
    // 16 holds it with its padding.
    auto plainSize = [](const std::string& text) {
        const Bytes raw = eng::crypto::base64Decode(text).value();
        EXPECT_EQ(raw.size(), 32u);
        return AES::Decrypt(raw).value().size();
    };
    EXPECT_TRUE(AES::DecryptBool(AES::Encrypt(true).value()).value());
    EXPECT_FALSE(AES::DecryptBool(AES::Encrypt(false).value()).value());
    EXPECT_EQ(plainSize(AES::Encrypt(true).value()), 1u);
    EXPECT_EQ(AES::DecryptChar(AES::Encrypt(u'é').value()).value(), u'é');
    EXPECT_EQ(plainSize(AES::Encrypt(u'é').value()), 2u);
    EXPECT_EQ(AES::DecryptDouble(AES::Encrypt(-1.25e300).value()).value(), -1.25e300);
    EXPECT_EQ(plainSize(AES::Encrypt(1.0).value()), 8u);
    EXPECT_EQ(AES::DecryptFloat(AES::Encrypt(3.5f).value()).value(), 3.5f);
    EXPECT_EQ(plainSize(AES::Encrypt(1.0f).value()), 4u);
    EXPECT_EQ(AES::DecryptInt(AES::Encrypt(std::int32_t{-123456}).value()).value(), -123456);
    EXPECT_EQ(plainSize(AES::Encrypt(std::int32_t{1}).value()), 4u);
    // The values sit at the edges of their types: the lowest signed one here, and below unsigned
    // ones too large for the signed type of the same size, so a wrong conversion would change
    // them.
    EXPECT_EQ(AES::DecryptLong(AES::Encrypt(std::numeric_limits<std::int64_t>::min()).value()).value(),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(plainSize(AES::Encrypt(std::int64_t{1}).value()), 8u);
    EXPECT_EQ(AES::DecryptShort(AES::Encrypt(std::int16_t{-2}).value()).value(), -2);
    EXPECT_EQ(plainSize(AES::Encrypt(std::int16_t{1}).value()), 2u);
    EXPECT_EQ(AES::DecryptUInt(AES::Encrypt(std::uint32_t{4000000000u}).value()).value(), 4000000000u);
    EXPECT_EQ(plainSize(AES::Encrypt(std::uint32_t{1}).value()), 4u);
    EXPECT_EQ(AES::DecryptULong(AES::Encrypt(std::uint64_t{18000000000000000000u}).value()).value(),
              18000000000000000000u);
    EXPECT_EQ(plainSize(AES::Encrypt(std::uint64_t{1}).value()), 8u);
    EXPECT_EQ(AES::DecryptUShort(AES::Encrypt(std::uint16_t{65535}).value()).value(), 65535);
    EXPECT_EQ(plainSize(AES::Encrypt(std::uint16_t{1}).value()), 2u);
    // Little-endian on the plain side, and any non-zero byte reads as true.
    const Bytes plain =
        AES::Decrypt(eng::crypto::base64Decode(AES::Encrypt(std::int32_t{0x01020304}).value()).value())
            .value();
    // The lowest byte comes first: 0x01020304 is stored as 4, 3, 2, 1. Data already saved depends
    // on this order.
    EXPECT_EQ(plain, (Bytes{4, 3, 2, 1}));
    EXPECT_TRUE(AES::DecryptBool(AES::Encrypt(Bytes{2}).value()).value());
    // The byte forms read the same values.
    EXPECT_EQ(
        AES::DecryptInt(eng::crypto::base64Decode(AES::Encrypt(std::int32_t{9}).value()).value()).value(), 9);
}

TEST_F(AesTest, EveryFailureReachesTheCaller) {
    const std::string goodRj = AES::encrypt("abc").value();
    const std::string goodBytes = AES::Encrypt("abc").value();
    Bytes damaged = eng::crypto::base64Decode(goodBytes).value();
    damaged.back() ^= 0xFF;  // the padding no longer checks out
    const Bytes iv(16, 1);
    struct Case {
        const char* what;
        bool failed;
    };
    // The calls run while this table is filled, and the loop below only reports. "YWJj" is valid
    // Base64 but holds 3 bytes, not a block; 16 + 17 leaves 17 bytes after the IV, one too many; a
    // 24-byte key is refused because this cipher takes 16; an encrypted 4-byte value is too short
    // to read as a long of 8.
    const Case cases[] = {
        {"text cipher: bad Base64", !AES::decrypt("not base64!").ok()},
        {"text cipher: Base64 of a partial block", !AES::decrypt("YWJj").ok()},
        {"text cipher: short key", !AES::EncryptRJ256("short", settings.AES_IV, "x").ok()},
        {"text cipher: long IV", !AES::EncryptRJ256(settings.AES_KEY, settings.AES_IV + "x", "x").ok()},
        {"text cipher: decrypt with a short key", !AES::DecryptRJ256("short", settings.AES_IV, goodRj).ok()},
        {"byte cipher: bad Base64", !AES::Decrypt(std::string("@@@@")).ok()},
        {"byte cipher: shorter than an IV", !AES::Decrypt(Bytes(15, 0)).ok()},
        {"byte cipher: an IV and nothing else", !AES::Decrypt(Bytes(16, 0)).ok()},
        {"byte cipher: partial block", !AES::Decrypt(Bytes(16 + 17, 0)).ok()},
        {"byte cipher: bad padding", !AES::Decrypt(damaged).ok()},
        {"byte cipher: wrong IV length", !AES::EncryptIV(Bytes{1}, Bytes(15, 0)).ok()},
        {"byte cipher: wrong key length", !AES::EncryptKeyIV(Bytes{1}, Bytes(24, 0), iv).ok()},
        {"typed: too few bytes for the value", !AES::DecryptLong(AES::Encrypt(std::int32_t{1}).value()).ok()},
        {"typed: bad Base64", !AES::DecryptInt(std::string("A")).ok()},
        {"settings: short text key", !AES::Configure({"short", settings.AES_IV, settings.keyString}).ok()},
        {"settings: short byte key", !AES::Configure({settings.AES_KEY, settings.AES_IV, "short"}).ok()},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.failed) << c.what;
    // Refused settings leave the loaded ones in force.
    EXPECT_EQ(AES::decrypt(goodRj).value().substr(0, 3), "abc");
}

TEST(AesSettings, TheUserFileInTheDataFolderOverridesThePackagedValues) {
    const auto folder = testing::freshFolder("aes-user");
    testing::TestApp app(folder);
    // Loaded before the user file exists, so these are the packaged values to compare with later.
    const auto packaged = AES::LoadSettings(app.resources, folder).value();
    // The text cipher's key and IV are 32 long, the byte cipher's key 16; Configure refuses
    // shorter keys.
    EXPECT_EQ(packaged.AES_KEY.size(), 32u);
    EXPECT_EQ(packaged.AES_IV.size(), 32u);
    EXPECT_EQ(packaged.keyString.size(), 16u);
    testing::WriteAll(folder / AES::kUserSettingsFile, R"({"keyString": "0123456789abcdef"})");
    const auto user = AES::LoadSettings(app.resources, folder).value();
    EXPECT_EQ(user.keyString, "0123456789abcdef");
    // The user file names one value, and the ones it leaves out keep their packaged settings.
    EXPECT_EQ(user.AES_KEY, packaged.AES_KEY);
    // A number where text belongs makes the whole load fail; it does not fall back to the packaged
    // key.
    testing::WriteAll(folder / AES::kUserSettingsFile, R"({"keyString": 5})");
    const auto bad = AES::LoadSettings(app.resources, folder);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().message.find("0123456789abcdef"), std::string::npos);
}

}  // namespace
}  // namespace decider
