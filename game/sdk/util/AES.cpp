/*
 * Encrypts and decrypts texts, byte arrays and plain values with settings held in one process-wide
 * State. LoadSettings reads the settings and Configure checks and installs them; until Configure
 * succeeds, calls that use the stored keys return an error. There are two separate schemes:
 * lower-case encrypt and decrypt use Rijndael-256 with AES_KEY and AES_IV, while the capitalised
 * Encrypt and Decrypt families use AES-128 with the start of keyString. In the second, Encrypt
 * puts a new IV in front of the ciphertext and Decrypt takes it off again, and the text and number
 * overloads wrap the result in base64.
 */
#include "game/sdk/util/AES.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "engine/crypto/crypto.h"
#include "engine/resources/resources.h"

namespace decider {
namespace {

using Bytes = AES::Bytes;

// The mutex guards settings, which stays empty until the first successful Configure.
struct State {
    std::mutex mutex;
    std::optional<AES::Settings> settings;
};

// A function-local static is built once, on first use, even when several threads arrive together,
// so it does not depend on the start-up order of other globals.
State& state() {
    static State s;
    return s;
}

// Returns a copy, so the lock is held only while copying and the cipher work runs without it. A
// Configure on another thread affects later calls, not one already under way.
std::optional<AES::Settings> current() {
    std::lock_guard lock(state().mutex);
    return state().settings;
}

eng::Error notConfigured() {
    return eng::Error{"the cipher settings were not loaded"};
}

Bytes bytesOf(const std::string& s) {
    return Bytes(s.begin(), s.end());
}
std::string textOf(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

// Fills `into` from the keys `text` has; the file is named in errors, its values never.
eng::Result<void> readSettings(const std::string& text, const std::string& source, AES::Settings& into) {
    // With exceptions turned off, parse reports malformed text as a discarded value.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return eng::Error{source + " is not a JSON object"};
    for (auto [key, field] : {std::pair{"AES_KEY", &into.AES_KEY}, std::pair{"AES_IV", &into.AES_IV},
                              std::pair{"keyString", &into.keyString}}) {
        auto it = json.find(key);
        // An absent key keeps the field's earlier value, which lets a second file override just
        // some of the settings.
        if (it == json.end()) continue;
        // Fields read before a bad one are already written at this point; LoadSettings drops its
        // copy on an error, so a half-filled set does not get out.
        if (!it->is_string()) return eng::Error{source + ": " + key + " is not a text"};
        *field = it->get<std::string>();
    }
    return {};
}

// Encrypts the value's own bytes, lowest first: the int32 258 goes in as 02 01 00 00. The
// assertion pins that layout, since stored values would otherwise read back differently on a
// big-endian machine.
template <class T>
eng::Result<std::string> encryptValue(T v) {
    static_assert(std::endian::native == std::endian::little);
    Bytes b(sizeof(T));
    std::memcpy(b.data(), &v, sizeof(T));
    auto enc = AES::Encrypt(b);
    if (!enc) return enc.error();
    return eng::crypto::base64Encode(enc.value());
}

// Needs at least sizeof(T) bytes and reads only that many from the front: 8 decrypted bytes read
// as an int32 give the low four, while 2 bytes are an error.
template <class T>
eng::Result<T> decryptValue(const Bytes& bytes) {
    auto dec = AES::Decrypt(bytes);
    if (!dec) return dec.error();
    if (dec.value().size() < sizeof(T))
        return eng::Error{"the decrypted value has " + std::to_string(dec.value().size()) + " bytes, not " +
                          std::to_string(sizeof(T))};
    T v;
    std::memcpy(&v, dec.value().data(), sizeof(T));
    return v;
}

// The base64 form; T cannot be deduced from the argument, so callers of either overload have to
// name it.
template <class T>
eng::Result<T> decryptValue(const std::string& text) {
    auto raw = eng::crypto::base64Decode(text);
    if (!raw) return raw.error();
    return decryptValue<T>(raw.value());
}

}  // namespace

// The packaged settings must be readable; the file in dataFolder is optional and is laid over them
// key by key. A user file with only keyString, for example, leaves AES_KEY and AES_IV as packaged.
// Nothing is installed or measured here: the result has to be passed to Configure.
eng::Result<AES::Settings> AES::LoadSettings(eng::Resources& resources,
                                             const std::filesystem::path& dataFolder) {
    Settings s;
    auto packaged = resources.readText(kPackagedSettings, {".json"});
    if (!packaged) return packaged.error();
    if (auto ok = readSettings(packaged.value(), kPackagedSettings, s); !ok) return ok.error();
    const std::filesystem::path user = dataFolder / kUserSettingsFile;
    std::error_code ec;
    // The error_code form does not throw, and a check that fails counts as no user file. A file
    // that exists but cannot be read is an error, not skipped.
    if (!dataFolder.empty() && std::filesystem::exists(user, ec)) {
        std::ifstream in(user, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) return eng::Error{"cannot read " + user.string()};
        if (auto ok = readSettings(text.str(), user.string(), s); !ok) return ok.error();
    }
    return s;
}

// The checks come before the assignment, so a rejected set leaves the earlier one in force.
// AES_KEY and AES_IV need an exact length; keyString needs only a minimum, because just its first
// keySize bytes are used.
eng::Result<void> AES::Configure(const Settings& settings) {
    if (settings.AES_KEY.size() != eng::crypto::Rijndael256::kKey)
        return eng::Error{"AES_KEY must come to 32 bytes, not " + std::to_string(settings.AES_KEY.size())};
    if (settings.AES_IV.size() != eng::crypto::Rijndael256::kBlock)
        return eng::Error{"AES_IV must come to 32 bytes, not " + std::to_string(settings.AES_IV.size())};
    if (settings.keyString.size() < keySize)
        return eng::Error{"keyString must come to at least 16 bytes, not " +
                          std::to_string(settings.keyString.size())};
    std::lock_guard lock(state().mutex);
    state().settings = settings;
    return {};
}

bool AES::IsConfigured() {
    return current().has_value();
}

eng::Result<std::string> AES::EncryptRJ256(const std::string& pkey, const std::string& piv,
                                           const std::string& clearText) {
    Bytes data = bytesOf(clearText);
    // Fills up with zeros to whole 32-byte blocks: 33 bytes become 64, 32 stay 32 and an empty
    // text stays empty.
    data.resize((data.size() + 31) / 32 * 32, 0);
    auto enc = eng::crypto::rijndael256CbcEncrypt(bytesOf(pkey), bytesOf(piv), data);
    if (!enc) return enc.error();
    return eng::crypto::base64Encode(enc.value());
}

// Undoes EncryptRJ256 in reverse order, base64 first and then the cipher; pkey and piv must be the
// ones used to encrypt.
eng::Result<std::string> AES::DecryptRJ256(const std::string& pkey, const std::string& piv,
                                           const std::string& encryptedText) {
    auto raw = eng::crypto::base64Decode(encryptedText);
    if (!raw) return raw.error();
    auto dec = eng::crypto::rijndael256CbcDecrypt(bytesOf(pkey), bytesOf(piv), raw.value());
    if (!dec) return dec.error();
    return textOf(dec.value());
}

eng::Result<std::string> AES::encrypt(const std::string& clearText) {
    auto s = current();
    if (!s) return notConfigured();
    return EncryptRJ256(s->AES_KEY, s->AES_IV, clearText);
}

eng::Result<std::string> AES::decrypt(const std::string& encryptText) {
    auto s = current();
    if (!s) return notConfigured();
    return DecryptRJ256(s->AES_KEY, s->AES_IV, encryptText);
}

eng::Result<Bytes> AES::GenerateIV() {
    return eng::crypto::randomBytes(IvLength);
}

// Key and IV come from the caller and the stored settings are not read, so this and DecryptKeyIV
// do not depend on Configure.
eng::Result<Bytes> AES::EncryptKeyIV(const Bytes& bytes, const Bytes& key, const Bytes& iv) {
    return eng::crypto::aes128CbcEncrypt(key, iv, bytes);
}

eng::Result<Bytes> AES::DecryptKeyIV(const Bytes& bytes, const Bytes& key, const Bytes& iv) {
    return eng::crypto::aes128CbcDecrypt(key, iv, bytes);
}

// The IV is not part of the result, so the caller has to keep it for DecryptIV. Taking keySize
// bytes of keyString stays in range because Configure refuses a shorter one.
eng::Result<Bytes> AES::EncryptIV(const Bytes& bytes, const Bytes& iv) {
    auto s = current();
    if (!s) return notConfigured();
    return EncryptKeyIV(bytes, Bytes(s->keyString.begin(), s->keyString.begin() + keySize), iv);
}

eng::Result<Bytes> AES::DecryptIV(const Bytes& bytes, const Bytes& iv) {
    auto s = current();
    if (!s) return notConfigured();
    return DecryptKeyIV(bytes, Bytes(s->keyString.begin(), s->keyString.begin() + keySize), iv);
}

// The result is the IV followed by the ciphertext, the layout Decrypt expects. The IV is drawn
// anew for each call, so equal inputs do not give equal outputs.
eng::Result<Bytes> AES::Encrypt(const Bytes& bytes) {
    auto iv = GenerateIV();
    if (!iv) return iv.error();
    auto enc = EncryptIV(bytes, iv.value());
    if (!enc) return enc.error();
    // Moved only now that EncryptIV has read it; moving it earlier would encrypt with an emptied
    // IV.
    Bytes out = std::move(iv.value());
    out.insert(out.end(), enc.value().begin(), enc.value().end());
    return out;
}

eng::Result<Bytes> AES::Decrypt(const Bytes& bytes) {
    // Must come before the slices below, which would run past the end of a shorter input. Exactly
    // IvLength bytes pass and leave an empty ciphertext for DecryptIV to judge.
    if (bytes.size() < IvLength)
        return eng::Error{"the ciphertext has " + std::to_string(bytes.size()) +
                          " bytes, too short for its IV"};
    const Bytes iv(bytes.begin(), bytes.begin() + IvLength);
    return DecryptIV(Bytes(bytes.begin() + IvLength, bytes.end()), iv);
}

// The base64 text covers the IV as well as the ciphertext, so it is all DecryptString needs
// besides the settings.
eng::Result<std::string> AES::Encrypt(const std::string& text) {
    auto enc = Encrypt(bytesOf(text));
    if (!enc) return enc.error();
    return eng::crypto::base64Encode(enc.value());
}

eng::Result<std::string> AES::DecryptString(const std::string& text) {
    auto raw = eng::crypto::base64Decode(text);
    if (!raw) return raw.error();
    return DecryptString(raw.value());
}

eng::Result<std::string> AES::DecryptString(const Bytes& bytes) {
    auto dec = Decrypt(bytes);
    if (!dec) return dec.error();
    return textOf(dec.value());
}

// Unlike Encrypt, the base64 text holds the ciphertext alone; DecryptIV needs the same vector
// handed in again.
eng::Result<std::string> AES::EncryptIV(const std::string& text, const Bytes& vector) {
    auto enc = EncryptIV(bytesOf(text), vector);
    if (!enc) return enc.error();
    return eng::crypto::base64Encode(enc.value());
}

eng::Result<std::string> AES::DecryptIV(const std::string& text, const Bytes& vector) {
    auto raw = eng::crypto::base64Decode(text);
    if (!raw) return raw.error();
    auto dec = DecryptIV(raw.value(), vector);
    if (!dec) return dec.error();
    return textOf(dec.value());
}

// Stored as one byte, 1 or 0, so the format does not depend on the size of bool.
eng::Result<std::string> AES::Encrypt(bool v) {
    return encryptValue<std::uint8_t>(v ? 1 : 0);
}
// In this and the number overloads below, T comes from the parameter, so the argument's type fixes
// the byte count: a float gives four, a double eight. Read the value back with the Decrypt method
// of the same type.
eng::Result<std::string> AES::Encrypt(char16_t v) {
    return encryptValue(v);
}
eng::Result<std::string> AES::Encrypt(double v) {
    return encryptValue(v);
}
eng::Result<std::string> AES::Encrypt(float v) {
    return encryptValue(v);
}
eng::Result<std::string> AES::Encrypt(std::int32_t v) {
    return encryptValue(v);
}
eng::Result<std::string> AES::Encrypt(std::int64_t v) {
    return encryptValue(v);
}
eng::Result<std::string> AES::Encrypt(std::int16_t v) {
    return encryptValue(v);
}
eng::Result<std::string> AES::Encrypt(std::uint32_t v) {
    return encryptValue(v);
}
eng::Result<std::string> AES::Encrypt(std::uint64_t v) {
    return encryptValue(v);
}
eng::Result<std::string> AES::Encrypt(std::uint16_t v) {
    return encryptValue(v);
}

namespace {
// In is a base64 text or raw bytes and selects the matching decryptValue. A nonzero first byte
// counts as true, not just 1.
template <class In>
eng::Result<bool> boolFrom(const In& in) {
    auto b = decryptValue<std::uint8_t>(in);
    if (!b) return b.error();
    return b.value() != 0;
}
}  // namespace

eng::Result<bool> AES::DecryptBool(const std::string& text) {
    return boolFrom(text);
}
eng::Result<bool> AES::DecryptBool(const Bytes& bytes) {
    return boolFrom(bytes);
}
// From here on the pairs differ only in T: the text form decodes base64 first, the Bytes form
// takes the IV and ciphertext directly.
eng::Result<char16_t> AES::DecryptChar(const std::string& text) {
    return decryptValue<char16_t>(text);
}
eng::Result<char16_t> AES::DecryptChar(const Bytes& bytes) {
    return decryptValue<char16_t>(bytes);
}
eng::Result<double> AES::DecryptDouble(const std::string& text) {
    return decryptValue<double>(text);
}
eng::Result<double> AES::DecryptDouble(const Bytes& bytes) {
    return decryptValue<double>(bytes);
}
eng::Result<float> AES::DecryptFloat(const std::string& text) {
    return decryptValue<float>(text);
}
eng::Result<float> AES::DecryptFloat(const Bytes& bytes) {
    return decryptValue<float>(bytes);
}
eng::Result<std::int32_t> AES::DecryptInt(const std::string& text) {
    return decryptValue<std::int32_t>(text);
}
eng::Result<std::int32_t> AES::DecryptInt(const Bytes& bytes) {
    return decryptValue<std::int32_t>(bytes);
}
// Long means 64 bits here whatever the platform's own long is; it pairs with the int64 Encrypt.
eng::Result<std::int64_t> AES::DecryptLong(const std::string& text) {
    return decryptValue<std::int64_t>(text);
}
eng::Result<std::int64_t> AES::DecryptLong(const Bytes& bytes) {
    return decryptValue<std::int64_t>(bytes);
}
eng::Result<std::int16_t> AES::DecryptShort(const std::string& text) {
    return decryptValue<std::int16_t>(text);
}
eng::Result<std::int16_t> AES::DecryptShort(const Bytes& bytes) {
    return decryptValue<std::int16_t>(bytes);
}
eng::Result<std::uint32_t> AES::DecryptUInt(const std::string& text) {
    return decryptValue<std::uint32_t>(text);
}
eng::Result<std::uint32_t> AES::DecryptUInt(const Bytes& bytes) {
    return decryptValue<std::uint32_t>(bytes);
}
eng::Result<std::uint64_t> AES::DecryptULong(const std::string& text) {
    return decryptValue<std::uint64_t>(text);
}
eng::Result<std::uint64_t> AES::DecryptULong(const Bytes& bytes) {
    return decryptValue<std::uint64_t>(bytes);
}
eng::Result<std::uint16_t> AES::DecryptUShort(const std::string& text) {
    return decryptValue<std::uint16_t>(text);
}
eng::Result<std::uint16_t> AES::DecryptUShort(const Bytes& bytes) {
    return decryptValue<std::uint16_t>(bytes);
}

}  // namespace decider
