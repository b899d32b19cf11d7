#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A reader written apart from the synthesizer's writer, so the two cannot share a mistake.
struct WavFile {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int format = 0;                                  // 1 = PCM
    std::vector<std::vector<std::int16_t>> samples;  // per channel

    std::size_t frames() const { return samples.empty() ? 0 : samples.front().size(); }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

// nullopt with `error` set when the file is missing, truncated or not 16-bit PCM.
std::optional<WavFile> readWav(const std::filesystem::path& path, std::string& error);
