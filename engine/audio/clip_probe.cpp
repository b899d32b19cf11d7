/*
 * Works out how long a sound file plays from its bytes alone. The leading magic picks the format:
 * WAV goes through SDL's loader and the length follows from the decoded byte count, while Ogg
 * Vorbis is walked page by page for its final sample position, with no audio decoded. The byte
 * readers do no bounds checks of their own, so each caller checks the size before reading.
 */
#include "engine/audio/clip_probe.h"

#include <SDL.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace eng {

namespace {

// The size test comes first, so a buffer too short for the magic is a plain mismatch and nothing
// past its end is read.
bool startsWith(std::span<const std::byte> bytes, std::size_t at, const char* magic) {
    const std::size_t n = std::strlen(magic);
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, magic, n) == 0;
}

// Little-endian: the loop starts at the highest byte and shifts it up, so 44 AC 00 00 (hex) gives
// 0xAC44 = 44100. The caller guarantees four bytes at `at`.
std::uint32_t readU32(std::span<const std::byte> bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | std::to_integer<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint64_t readU64(std::span<const std::byte> bytes, std::size_t at) {
    return (std::uint64_t{readU32(bytes, at + 4)} << 32) | readU32(bytes, at);
}

struct OggPage {
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
    // A view into the caller's bytes, valid only as long as they are.
    std::span<const std::byte> body;
    std::size_t size = 0;  // header, segment table and body
};

// The page at `at`, or nullopt when the bytes there are not a whole page.
std::optional<OggPage> readOggPage(std::span<const std::byte> bytes, std::size_t at) {
    constexpr std::size_t kHeader = 27;
    if (!startsWith(bytes, at, "OggS") || bytes.size() < at + kHeader) return std::nullopt;
    if (bytes[at + 4] != std::byte{0}) return std::nullopt;  // stream structure version
    const auto segments = std::to_integer<std::size_t>(bytes[at + 26]);
    if (bytes.size() < at + kHeader + segments) return std::nullopt;
    std::size_t bodySize = 0;
    // The body is as long as the table's entries add up to: entries 255, 255 and 10 make 520
    // bytes, and the whole page 27 + 3 + 520 = 550.
    for (std::size_t i = 0; i < segments; ++i)
        bodySize += std::to_integer<std::size_t>(bytes[at + kHeader + i]);
    const std::size_t bodyAt = at + kHeader + segments;
    if (bytes.size() < bodyAt + bodySize) return std::nullopt;
    OggPage page;
    page.granule = readU64(bytes, at + 6);
    page.serial = readU32(bytes, at + 14);
    page.body = bytes.subspan(bodyAt, bodySize);
    page.size = bodyAt + bodySize - at;
    return page;
}

}  // namespace

Result<double> probeWavLength(std::span<const std::byte> bytes) {
    // SDL takes the size as an int, so a larger buffer would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Error{"file too large"};
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Error{SDL_GetError()};
    SDL_AudioSpec wavFormat{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close `rw` on success and failure alike, so no path here has to.
    if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &samples, &length))
        return Error{std::string("bad WAV: ") + SDL_GetError()};
    // Only the byte count and format are needed from here on.
    SDL_FreeWAV(samples);
    const double frameBytes = SDL_AUDIO_BITSIZE(wavFormat.format) / 8.0 * wavFormat.channels;
    if (frameBytes <= 0 || wavFormat.freq <= 0) return Error{"bad WAV: no sample format"};
    // 176400 bytes of 16-bit stereo at 44100 Hz: 4 bytes a frame, 44100 frames, 1 second.
    return length / frameBytes / wavFormat.freq;
}

Result<double> probeOggVorbisLength(std::span<const std::byte> bytes) {
    auto first = readOggPage(bytes, 0);
    if (!first) return Error{"bad Ogg: no first page"};
    // The identification header: packet type 1, "vorbis", version 0, channels, sample rate.
    const auto ident = first->body;
    // Sixteen bytes reach just past the sample rate, the last field read below (bytes 12 to 15).
    if (!startsWith(ident, 0, "\x01vorbis") || ident.size() < 16) return Error{"not an Ogg Vorbis file"};
    if (readU32(ident, 7) != 0) return Error{"bad Ogg: unknown Vorbis version"};
    const auto channels = std::to_integer<int>(ident[11]);
    const std::uint32_t rate = readU32(ident, 12);
    if (channels == 0 || rate == 0) return Error{"bad Ogg: no channels or sample rate"};

    // The last page of this stream that ends a packet holds the total sample count.
    constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};
    std::uint64_t samples = 0;
    // Pages must follow each other without gaps to the end of the file; trailing bytes that form
    // no page fail the probe. A page is at least its 27-byte header, so the walk always advances.
    for (std::size_t at = 0; at < bytes.size();) {
        auto page = readOggPage(bytes, at);
        if (!page) return Error{"bad Ogg: broken page at byte " + std::to_string(at)};
        if (page->serial == first->serial && page->granule != kNoGranule) samples = page->granule;
        at += page->size;
    }
    // A last position of 96000 at 48000 Hz is 2 seconds.
    return static_cast<double>(samples) / rate;
}

Result<double> probeClipLength(std::span<const std::byte> bytes) {
    // Bytes 4 to 7 of a RIFF file hold a size, so the form type is looked for at 8.
    if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE")) return probeWavLength(bytes);
    if (startsWith(bytes, 0, "OggS")) return probeOggVorbisLength(bytes);
    return Error{"not a WAV or Ogg Vorbis file"};
}

}  // namespace eng
