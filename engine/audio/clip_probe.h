// Reads how long a WAV or Ogg Vorbis file plays without keeping its samples, for the devices
// that make no sound. It refuses what the SDL_mixer device would refuse for the same reason:
// not a sound file, an unknown encoding, a broken header.
#pragma once

#include <cstddef>
#include <span>

#include "engine/core/result.h"

namespace eng {

// Seconds of playback, or why the bytes are not a clip.
Result<double> probeClipLength(std::span<const std::byte> bytes);

// The two formats, exposed for their tests.
Result<double> probeWavLength(std::span<const std::byte> bytes);
Result<double> probeOggVorbisLength(std::span<const std::byte> bytes);

}  // namespace eng
