// Opening the real audio device through SDL_mixer, with the silent device as the fallback.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/clock.h"

namespace eng {

struct AudioOpenOptions {
    // SDL's audio driver ("dummy" for headless runs); empty leaves it to SDL_AUDIODRIVER.
    std::string driver;
    // Channels mixed at once to begin with; more are added (up to 256) when all are busy.
    int channels = 32;
};

// The SDL_mixer device (44.1 kHz stereo), or an error when SDL cannot open audio. Only one can
// be open in a process at a time: SDL_mixer's channels are process-wide, and a second device
// would steal the first one's voices. Clips it decoded keep the mixer open until released.
Result<std::unique_ptr<AudioDevice>> openSdlMixerDevice(const AudioOpenOptions& options = {});

// The SDL_mixer device, or when it cannot be opened the silent device on `clock` (logged
// once, here): the audio API keeps working on machines without sound.
std::unique_ptr<AudioDevice> openAudioDevice(const Clock& clock, const AudioOpenOptions& options = {});

}  // namespace eng
