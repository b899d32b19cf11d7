/*
 * Reads a WAV file into memory whole and splits its 16-bit PCM samples into one vector per
 * channel. readWav() checks the RIFF header, then walks the chunks, and a format chunk has to come
 * before the data chunk. The helpers read little-endian numbers and four-letter tags without
 * bounds checks, so readWav() tests the size before it calls them. A failure sets the error text
 * and returns nullopt.
 */
#include "tests/content_audio/wav_file.h"

#include <algorithm>
#include <fstream>

namespace {

// The caller guarantees that at + 3 is inside the buffer. The top byte is widened to unsigned
// before its shift, because a value of 128 or more shifted by 24 does not fit a signed int.
std::uint32_t u32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8u) | (b[at + 2] << 16u) | (static_cast<std::uint32_t>(b[at + 3]) << 24u);
}

std::uint16_t u16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8u));
}

bool tagAt(const std::vector<unsigned char>& b, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

std::optional<WavFile> readWav(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(path, sizeError);
    // If the size cannot be read the buffer stays empty, and the 12-byte check below refuses the
    // file.
    std::vector<unsigned char> b(sizeError ? 0 : static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    if (!file) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    if (b.size() < 12 || !tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    // The RIFF size leaves out the first 8 bytes: a file of 144 bytes must say 136. Extra bytes at
    // the end are refused too.
    if (u32(b, 4) != b.size() - 8) {
        error = "RIFF size does not match the file size";
        return std::nullopt;
    }
    WavFile wav;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = u32(b, at + 4);
        const std::size_t body = at + 8;
        // Past this check the whole chunk body lies in the buffer, which the reads below rely on.
        if (body + size > b.size()) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
        if (tagAt(b, at, "fmt ") && size >= 16) {
            wav.format = u16(b, body);
            wav.channels = u16(b, body + 2);
            wav.sampleRate = static_cast<int>(u32(b, body + 4));
            wav.bitsPerSample = u16(b, body + 14);
            const std::uint32_t byteRate = u32(b, body + 8);
            const std::uint16_t blockAlign = u16(b, body + 12);
            // For 16-bit stereo at 44100 Hz the block is 2 * 16 / 8 = 4 bytes and the byte rate
            // 176400.
            if (blockAlign != wav.channels * wav.bitsPerSample / 8 ||
                byteRate != static_cast<std::uint32_t>(wav.sampleRate) * blockAlign) {
                error = "inconsistent format chunk";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (tagAt(b, at, "data")) {
            // The channel check also keeps the division below from dividing by zero.
            if (!haveFormat || wav.format != 1 || wav.bitsPerSample != 16 || wav.channels < 1) {
                error = "data before a 16-bit PCM format chunk";
                return std::nullopt;
            }
            // Only whole frames count: 10 bytes of stereo give 2 frames, and the last 2 bytes are
            // dropped.
            const std::size_t frames = size / (2u * static_cast<unsigned>(wav.channels));
            wav.samples.assign(static_cast<std::size_t>(wav.channels), std::vector<std::int16_t>(frames));
            const auto channels = static_cast<std::size_t>(wav.channels);
            const unsigned char* p = b.data() + body;
            for (std::size_t f = 0; f < frames; ++f) {
                for (std::size_t c = 0; c < channels; ++c, p += 2) {
                    wav.samples[c][f] = static_cast<std::int16_t>(p[0] | (p[1] << 8u));
                }
            }
            return wav;
        }
        // Chunks are padded to an even length, so a body of 5 bytes moves on by 6.
        at = body + size + (size & 1u);
    }
    error = "no data chunk";
    return std::nullopt;
}
