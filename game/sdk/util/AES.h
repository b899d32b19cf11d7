// The in-house encryption utility: a Rijndael-256 text cipher (text key and IV, zero padding,
// Base64 out) and an AES-128-CBC byte cipher that puts a fresh random IV before every
// ciphertext, with wrappers for texts and plain values. Every operation that can fail on its
// input returns an error; nothing here throws or logs a key.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace eng {
class Resources;
}

namespace decider {

class AES {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Supplied at start, from the packaged "Tessarin/Files/aes_settings" and the user's
    // aes_settings.json in the data folder (whose keys win).
    struct Settings {
        std::string AES_KEY;    // 32 bytes: the text cipher's key
        std::string AES_IV;     // 32 bytes: the text cipher's IV
        std::string keyString;  // its first 16 bytes are the byte cipher's key
    };
    static constexpr const char* kPackagedSettings = "Tessarin/Files/aes_settings";
    static constexpr const char* kUserSettingsFile = "aes_settings.json";
    static constexpr std::size_t keySize = 16;
    static constexpr std::size_t IvLength = 16;

    static eng::Result<Settings> LoadSettings(eng::Resources& resources,
                                              const std::filesystem::path& dataFolder);
    // Refuses settings of the wrong lengths and keeps the previous ones then.
    static eng::Result<void> Configure(const Settings& settings);
    static bool IsConfigured();

    // --- text cipher ---
    static eng::Result<std::string> EncryptRJ256(const std::string& pkey, const std::string& piv,
                                                 const std::string& clearText);
    // The zero padding stays: the text ends in as many NULs as were added.
    static eng::Result<std::string> DecryptRJ256(const std::string& pkey, const std::string& piv,
                                                 const std::string& encryptedText);
    static eng::Result<std::string> encrypt(const std::string& clearText);
    static eng::Result<std::string> decrypt(const std::string& encryptText);

    // --- byte cipher ---
    static eng::Result<Bytes> GenerateIV();
    static eng::Result<Bytes> Encrypt(const Bytes& bytes);
    static eng::Result<Bytes> Decrypt(const Bytes& bytes);
    static eng::Result<Bytes> EncryptIV(const Bytes& bytes, const Bytes& iv);
    static eng::Result<Bytes> DecryptIV(const Bytes& bytes, const Bytes& iv);
    static eng::Result<Bytes> EncryptKeyIV(const Bytes& bytes, const Bytes& key, const Bytes& iv);
    static eng::Result<Bytes> DecryptKeyIV(const Bytes& bytes, const Bytes& key, const Bytes& iv);

    // --- texts (Base64 on the encrypted side) ---
    static eng::Result<std::string> Encrypt(const std::string& text);
    static eng::Result<std::string> Encrypt(const char* text) { return Encrypt(std::string(text)); }
    static eng::Result<std::string> Decrypt(const std::string& text) { return DecryptString(text); }
    static eng::Result<std::string> DecryptString(const std::string& text);
    static eng::Result<std::string> DecryptString(const Bytes& bytes);
    static eng::Result<std::string> EncryptIV(const std::string& text, const Bytes& vector);
    static eng::Result<std::string> DecryptIV(const std::string& text, const Bytes& vector);

    // --- plain values, little-endian (a char is one UTF-16 code unit) ---
    static eng::Result<std::string> Encrypt(bool v);
    static eng::Result<std::string> Encrypt(char16_t v);
    static eng::Result<std::string> Encrypt(double v);
    static eng::Result<std::string> Encrypt(float v);
    static eng::Result<std::string> Encrypt(std::int32_t v);
    static eng::Result<std::string> Encrypt(std::int64_t v);
    static eng::Result<std::string> Encrypt(std::int16_t v);
    static eng::Result<std::string> Encrypt(std::uint32_t v);
    static eng::Result<std::string> Encrypt(std::uint64_t v);
    static eng::Result<std::string> Encrypt(std::uint16_t v);

    static eng::Result<bool> DecryptBool(const std::string& text);
    static eng::Result<bool> DecryptBool(const Bytes& bytes);
    static eng::Result<char16_t> DecryptChar(const std::string& text);
    static eng::Result<char16_t> DecryptChar(const Bytes& bytes);
    static eng::Result<double> DecryptDouble(const std::string& text);
    static eng::Result<double> DecryptDouble(const Bytes& bytes);
    static eng::Result<float> DecryptFloat(const std::string& text);
    static eng::Result<float> DecryptFloat(const Bytes& bytes);
    static eng::Result<std::int32_t> DecryptInt(const std::string& text);
    static eng::Result<std::int32_t> DecryptInt(const Bytes& bytes);
    static eng::Result<std::int64_t> DecryptLong(const std::string& text);
    static eng::Result<std::int64_t> DecryptLong(const Bytes& bytes);
    static eng::Result<std::int16_t> DecryptShort(const std::string& text);
    static eng::Result<std::int16_t> DecryptShort(const Bytes& bytes);
    static eng::Result<std::uint32_t> DecryptUInt(const std::string& text);
    static eng::Result<std::uint32_t> DecryptUInt(const Bytes& bytes);
    static eng::Result<std::uint64_t> DecryptULong(const std::string& text);
    static eng::Result<std::uint64_t> DecryptULong(const Bytes& bytes);
    static eng::Result<std::uint16_t> DecryptUShort(const std::string& text);
    static eng::Result<std::uint16_t> DecryptUShort(const Bytes& bytes);
};

}  // namespace decider
