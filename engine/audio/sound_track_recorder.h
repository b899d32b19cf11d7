// A silent device that keeps what a sound track needs: every clip's file bytes and every
// change to a voice, stamped with the tick it happened in, so the sounds a run played can be
// mixed again offline, at their moments, from the very same files (match videos).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/simulated_audio_device.h"

namespace eng {

class SoundTrackRecorder : public SimulatedAudioDevice {
public:
    using SimulatedAudioDevice::SimulatedAudioDevice;

    using FileBytes = std::shared_ptr<const std::vector<std::byte>>;
    struct Change {
        AudioEvent event;
        FileBytes file;  // Play only: the clip's file (null for a clip without one)
    };

    std::string_view kind() const override { return "sound track"; }
    Result<ClipRef> decodeClip(std::span<const std::byte> bytes, std::string name) override;
    VoiceId play(const AudioClip& clip, float volume, bool loop) override;

    // Every change so far, in order. Grows while the run plays; read it by index.
    const std::vector<Change>& changes() const { return changes_; }
    // The file a clip of this device was decoded from; null for another device's clip.
    static FileBytes fileOf(const AudioClip& clip);

protected:
    void changed(const AudioEvent& event) override { changes_.push_back({event, nullptr}); }

private:
    std::vector<Change> changes_;
};

}  // namespace eng
