#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/audio/synth/signal.h"

namespace synth {

struct WavError {
    std::string message;
};

// 16-bit PCM at kSampleRate. Samples are clamped to +-32767 so nothing reaches -32768, rounded
// to nearest; nothing is dithered, so the output is a pure function of the input.
// Returns nullopt on success.
[[nodiscard]] std::optional<WavError> writeWav(const std::filesystem::path& path, const Samples& mono);
[[nodiscard]] std::optional<WavError> writeWav(const std::filesystem::path& path, const Stereo& stereo);

}  // namespace synth
