/*
 * Writes one or two channels of float samples as a 16-bit PCM WAV file. The input is checked and
 * the whole file is assembled in memory before the path is opened, so rejected input leaves an
 * existing file untouched. Failures come back as a message that names the path.
 */
#include "tools/audio/synth/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace synth {
namespace {

// WAV integers are little-endian; shifting the bytes out gives that order on any host.
void putU16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xffu));
    out.push_back(static_cast<char>(v >> 8u));
}

void putU32(std::vector<char>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xffu));
}

// The array type accepts a four-character literal with its terminator, and the terminator is not
// copied.
void putTag(std::vector<char>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

std::int16_t quantise(float x) {
    // NaN and infinities become silence. NaN has to be caught first, since clamping cannot order
    // it.
    const float clamped = std::clamp(std::isfinite(x) ? x : 0.0f, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

std::optional<WavError> write(const std::filesystem::path& path,
                              const std::vector<const Samples*>& channels) {
    // Needs at least one channel, because the first one sets the expected length.
    const std::size_t frames = channels.front()->size();
    for (const Samples* c : channels) {
        if (c->size() != frames) return WavError{"channels differ in length: " + path.string()};
    }
    const auto channelCount = static_cast<std::uint16_t>(channels.size());
    const std::uint64_t dataBytes = static_cast<std::uint64_t>(frames) * channelCount * 2;
    // Header sizes are 32-bit and the RIFF size adds 36 to the data, so the limit is lowered by
    // that much.
    if (dataBytes > 0xffffffffULL - 36) return WavError{"too long for a WAV file: " + path.string()};

    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes - 8 = 36.
    putU32(bytes, static_cast<std::uint32_t>(36 + dataBytes));
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    putU32(bytes, 16);
    putU16(bytes, 1);  // PCM
    putU16(bytes, channelCount);
    putU32(bytes, kSampleRate);
    // Bytes per second, which for stereo is 44100 * 2 * 2 = 176400.
    putU32(bytes, static_cast<std::uint32_t>(kSampleRate) * channelCount * 2);
    putU16(bytes, static_cast<std::uint16_t>(channelCount * 2));
    putU16(bytes, 16);
    putTag(bytes, "data");
    putU32(bytes, static_cast<std::uint32_t>(dataBytes));
    for (std::size_t i = 0; i < frames; ++i) {
        // Channels are interleaved frame by frame, left before right for stereo.
        for (const Samples* c : channels) putU16(bytes, static_cast<std::uint16_t>(quantise((*c)[i])));
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return WavError{"cannot open for writing: " + path.string()};
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) return WavError{"write failed: " + path.string()};
    return std::nullopt;
}

}  // namespace

std::optional<WavError> writeWav(const std::filesystem::path& path, const Samples& mono) {
    return write(path, {&mono});
}

std::optional<WavError> writeWav(const std::filesystem::path& path, const Stereo& stereo) {
    return write(path, {&stereo.left, &stereo.right});
}

}  // namespace synth
