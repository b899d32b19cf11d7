// The audio device: where clips are decoded and voices play. Three kinds: the SDL_mixer device
// (real sound), the silent device (no sound device on the machine, or headless runs) and the
// recording device (tests). All calls are made on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/result.h"

namespace eng {

// One playing instance of a clip. Ids are never reused by a device; kNoVoice names nothing,
// and every call on a voice that ended or never was is a harmless no-op.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

// Volumes are 0..1; anything else (NaN included) is brought into range.
inline float clampVolume(float volume) {
    return volume > 0 ? (volume < 1 ? volume : 1) : 0;
}

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // "sdl_mixer", "silent" or "recording", for logs and tests.
    virtual std::string_view kind() const = 0;

    // Decodes the bytes of a WAV or OGG (Vorbis) file. A file the device cannot read is an
    // error naming the clip; nothing is kept of it.
    virtual Result<ClipRef> decodeClip(std::span<const std::byte> bytes, std::string name) = 0;

    // Starts `clip` from its beginning at `volume` (0..1). kNoVoice when it cannot be played
    // (a clip of another device, every channel busy): the reason is logged.
    virtual VoiceId play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;

    // Started and not yet ended or stopped; a paused voice is still active.
    virtual bool isActive(VoiceId voice) const = 0;
    virtual bool isPaused(VoiceId voice) const = 0;
};

// Reads a clip file and decodes it on `device`; the clip is named after the file's stem.
// Missing, unreadable, oversized or undecodable files are errors (and a warning in the log).
Result<ClipRef> loadClipFile(AudioDevice& device, const std::filesystem::path& path);

}  // namespace eng
