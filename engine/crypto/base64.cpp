/*
 * Converts bytes to Base64 text and back by packing three bytes, or four characters, into one
 * 24-bit number. The encoder indexes the alphabet string and the decoder a reverse table built
 * from that same string at compile time, so the two can't drift apart. Decoding stops with an
 * Error at the first bad group.
 */
#include "engine/crypto/base64.h"

#include <array>

namespace eng::crypto {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> makeReverse() {
    std::array<int, 256> r{};
    // -1 marks characters outside the alphabet; 0 would not do, being the value of 'A'.
    for (auto& v : r) v = -1;
    for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(kAlphabet[i])] = i;
    return r;
}

constexpr std::array<int, 256> kReverse = makeReverse();

}  // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // One byte left over gives two characters and "==", two give three and "=". The single byte
    // 0x4D becomes v = 0x4D0000, digits 19 and 16, so "TQ==".
    if (rest > 0) {
        std::uint32_t v = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) v |= std::uint32_t{bytes[i + 1]} << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

Result<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return Error{"Base64 text length is not a multiple of 4"};
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        int pad = 0;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[at + k];
            if (c == '=') {
                if (!last || k < 2) return Error{"Base64 padding in the middle of the text"};
                ++pad;
                // Shifts in six zero bits, so the data bytes keep their places at the top of the
                // 24 bits.
                v <<= 6;
                continue;
            }
            if (pad > 0) return Error{"Base64 padding in the middle of the text"};
            const int d = kReverse[static_cast<unsigned char>(c)];
            if (d < 0) return Error{"a character outside the Base64 alphabet"};
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        // With two pads only the top byte is data. "TR==" gives v = 0x4D1000, whose low 16 bits
        // are not zero, so it is refused and "TQ==" stays the one spelling of 0x4D.
        if ((pad == 1 && (v & 0xFF) != 0) || (pad == 2 && (v & 0xFFFF) != 0))
            return Error{"Base64 text has stray bits under its padding"};
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

}  // namespace eng::crypto
