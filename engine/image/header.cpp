/*
 * Finds a picture's format and declared size from its bytes alone, without an image library or a
 * pixel buffer. The signature selects one reader per format, which fetches fields through a
 * bounds-checked view and passes width and height to one shared check. A fetch past the end throws
 * Short, which the public functions all catch: one turns it into an ordinary error, one reports
 * only whether it was thrown, and the scan counter takes it as "no further scan". Each parsing
 * loop moves forward on every pass, so it ends at the latest where the bytes do.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/image/detail/decode_parts.h"

namespace eng::detail {
namespace {

// Header readers report "ends early" apart from other damage, so a probe that read only the
// head of a file knows to read on.
struct Short {};

class Reader {
public:
    explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}
    std::size_t size() const { return bytes_.size(); }
    // Compares by subtraction because at + count could wrap round; testing at first keeps size() -
    // at from going below zero.
    bool has(std::size_t at, std::size_t count) const { return at <= size() && count <= size() - at; }
    std::uint8_t u8(std::size_t at) const {
        if (!has(at, 1)) throw Short{};
        return static_cast<std::uint8_t>(bytes_[at]);
    }
    std::uint32_t be16(std::size_t at) const { return u8(at) << 8 | u8(at + 1); }
    std::uint32_t be32(std::size_t at) const { return be16(at) << 16 | be16(at + 2); }
    std::uint32_t le16(std::size_t at) const { return u8(at) | u8(at + 1) << 8; }
    std::uint32_t le24(std::size_t at) const { return le16(at) | u8(at + 2) << 16; }
    std::uint32_t le32(std::size_t at) const { return le16(at) | le16(at + 2) << 16; }
    // False both for different text and for too few bytes, so a caller that must tell these apart
    // asks has() as well.
    bool matches(std::size_t at, const char* text) const {
        const std::size_t n = std::strlen(text);
        if (!has(at, n)) return false;
        return std::memcmp(bytes_.data() + at, text, n) == 0;
    }
    std::span<const std::byte> slice(std::size_t at, std::size_t count) const {
        if (!has(at, count)) throw Short{};
        return bytes_.subspan(at, count);
    }

private:
    std::span<const std::byte> bytes_;
};

// Sizes arrive as 64-bit values so that a 32-bit field such as 0xFFFFFFFF is refused here, before
// the narrowing to int could turn it negative.
Result<Header> sized(Header header, std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0) return Error{header.info.format + " header declares no pixels"};
    if (width > INT32_MAX || height > INT32_MAX)
        return Error{header.info.format + " header declares an impossible size"};
    header.info.width = static_cast<int>(width);
    header.info.height = static_cast<int>(height);
    return header;
}

Result<Header> readPng(const Reader& r) {
    Header h;
    h.info.format = "png";
    // The signature fills bytes 0 to 7 and the chunk length 8 to 11, so the chunk type stands at
    // 12 and its data, width then height, at 16.
    if (!r.matches(12, "IHDR")) {
        if (!r.has(12, 4)) throw Short{};
        return Error{"png does not start with its header chunk"};
    }
    return sized(h, r.be32(16), r.be32(20));
}

bool isSof(std::uint8_t marker) {
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) lie inside the range but
    // are not frame headers.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

Result<Header> readJpeg(const Reader& r) {
    Header h;
    h.info.format = "jpeg";
    std::size_t at = 2;
    for (;;) {
        if (r.u8(at) != 0xFF) return Error{"jpeg has damaged markers before its frame header"};
        while (r.u8(at) == 0xFF) ++at;  // fill bytes
        const std::uint8_t marker = r.u8(at++);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return Error{"jpeg has no frame header"};
        // The length counts its own two bytes but not the marker, so adding it to the position
        // lands on the next marker. Below 2 it would contradict itself.
        const std::uint32_t length = r.be16(at);
        if (length < 2) return Error{"jpeg has a damaged segment length"};
        if (isSof(marker)) {
            h.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            // After the length (2 bytes) and the sample precision (1 byte) comes the height, then
            // the width.
            return sized(h, r.be16(at + 5), r.be16(at + 3));
        }
        // Two length bytes and the six of "Exif\0\0" make the minimum of 8. The first such segment
        // wins; the span points into the caller's bytes, which must outlive the Header.
        if (marker == 0xE1 && h.exif.empty() && length >= 8 && r.matches(at + 2, "Exif") &&
            r.u8(at + 6) == 0 && r.u8(at + 7) == 0)
            h.exif = r.slice(at + 2, length - 2);
        at += length;
    }
}

Result<Header> readWebp(const Reader& r) {
    Header h;
    h.info.format = "webp";
    if (r.matches(12, "VP8 ")) {
        if (r.u8(23) != 0x9d || r.u8(24) != 0x01 || r.u8(25) != 0x2a)
            return Error{"webp has a damaged frame header"};
        // The low 14 bits hold the size; the top two are a scaling hint and are masked off.
        return sized(h, r.le16(26) & 0x3fff, r.le16(28) & 0x3fff);
    }
    if (r.matches(12, "VP8L")) {
        if (r.u8(20) != 0x2f) return Error{"webp has a damaged lossless header"};
        const std::uint32_t bits = r.le32(21);
        // Both sizes are stored less one, 14 bits each: bits of 0 means 1x1, and 0x3fff in the low
        // part means a width of 16384.
        return sized(h, (bits & 0x3fff) + 1, ((bits >> 14) & 0x3fff) + 1);
    }
    if (r.matches(12, "VP8X")) return sized(h, std::uint64_t{r.le24(24)} + 1, std::uint64_t{r.le24(27)} + 1);
    if (!r.has(12, 4)) throw Short{};
    return Error{"webp has an unknown first chunk"};
}

Result<Header> readBmp(const Reader& r) {
    Header h;
    h.info.format = "bmp";
    const std::uint32_t infoSize = r.le32(14);
    // The old 12-byte header has 16-bit sizes; from 40 bytes on they are signed 32-bit.
    if (infoSize == 12) return sized(h, r.le16(18), r.le16(20));
    if (infoSize < 40) return Error{"bmp has an unknown header"};
    const auto width = static_cast<std::int32_t>(r.le32(18));
    const auto height = static_cast<std::int32_t>(r.le32(22));  // negative: rows top-down
    // INT32_MIN is refused because it has no positive counterpart, so the negation below would
    // overflow.
    if (width <= 0 || height == 0 || height == INT32_MIN) return Error{"bmp header declares no pixels"};
    return sized(h, static_cast<std::uint64_t>(width),
                 static_cast<std::uint64_t>(height < 0 ? -height : height));
}

// The logical screen and the first frame's own size: the decoder allocates the frame's.
Result<Header> readGif(const Reader& r) {
    Header h;
    h.info.format = "gif";
    std::uint64_t width = r.le16(6), height = r.le16(8);
    const std::uint8_t flags = r.u8(10);
    std::size_t at = 13;
    // Skips the global colour table of 2^(n+1) three-byte entries: for n = 7 that is 3 << 8 = 768
    // bytes.
    if (flags & 0x80) at += 3u << ((flags & 7) + 1);
    for (;;) {
        const std::uint8_t block = r.u8(at);
        if (block == 0x2C) {
            // The separator byte and the frame's left and top offsets take five bytes, so its
            // width is at 5 and its height at 7.
            width = std::max<std::uint64_t>(width, r.le16(at + 5));
            height = std::max<std::uint64_t>(height, r.le16(at + 7));
            return sized(h, width, height);
        }
        if (block != 0x21) return Error{"gif has no frame"};
        at += 2;  // introducer and label, then sub-blocks up to an empty one
        // Each sub-block is a count byte and that many bytes, hence 1 + n; the count of zero that
        // ends the list is stepped over afterwards.
        for (std::uint8_t n = r.u8(at); n != 0; n = r.u8(at)) at += 1u + n;
        ++at;
    }
}

Result<Header> readAny(std::span<const std::byte> bytes) {
    const Reader r(bytes);
    // Empty input is a plain error rather than Short, so headerEndsEarly answers false for it.
    if (r.size() == 0) return Error{"empty"};
    if (r.matches(0, "\x89PNG\r\n\x1a\n")) return readPng(r);
    if (r.has(0, 3) && r.u8(0) == 0xFF && r.u8(1) == 0xD8 && r.u8(2) == 0xFF) return readJpeg(r);
    if (r.matches(0, "RIFF") && r.matches(8, "WEBP")) return readWebp(r);
    if (r.matches(0, "BM")) return readBmp(r);
    if (r.matches(0, "GIF87a") || r.matches(0, "GIF89a")) return readGif(r);
    // The longest signature, WebP's, ends at byte 12, so anything shorter may still become a known
    // format.
    if (r.size() < 12) throw Short{};
    return Error{"not a picture in a known format (png, jpeg, webp, bmp, gif)"};
}

}  // namespace

Result<Header> readHeader(std::span<const std::byte> bytes) {
    try {
        return readAny(bytes);
    } catch (const Short&) {
        return Error{"ends before its header does"};
    }
}

// Segments are walked by their lengths up to the first scan (an EXIF thumbnail is a whole JPEG
// with scans of its own, inside its segment); in entropy-coded data 0xFF is escaped as FF 00 and
// restart markers are FF D0..D7, so the first other marker after it ends the scan: the end of
// the image, or more to come.
bool jpegHasSeveralScans(std::span<const std::byte> bytes) {
    const Reader r(bytes);
    try {
        std::size_t at = 2;
        for (;;) {
            if (r.u8(at) != 0xFF) return false;
            while (r.u8(at) == 0xFF) ++at;
            const std::uint8_t marker = r.u8(at++);
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
            if (marker == 0xD9) return false;
            const std::uint32_t length = r.be16(at);
            if (length < 2) return false;
            // Steps over the scan's own header before leaving the loop, so the search below starts
            // at its first entropy-coded byte.
            at += length;
            if (marker == 0xDA) break;
        }
        for (;; ++at) {
            if (r.u8(at) != 0xFF) continue;
            const std::uint8_t next = r.u8(at + 1);
            // After FF FF the next pass starts at the second FF, so fill bytes before a marker do
            // not hide it.
            if (next == 0x00 || next == 0xFF || (next >= 0xD0 && next <= 0xD7)) continue;
            return next != 0xD9;
        }
    } catch (const Short&) {
        return false;  // cut short: the decoder ends it
    }
}

bool headerEndsEarly(std::span<const std::byte> bytes) {
    try {
        (void)readAny(bytes);
        return false;
    } catch (const Short&) {
        return true;
    }
}

}  // namespace eng::detail
