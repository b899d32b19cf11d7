// A device that stands in for the real one until it is opened: opening a sound device can
// take a tenth of a second, and the first frame should not wait for it. Clips decoded before
// then keep their file's bytes and are decoded again on the real device at their first play;
// voices started before then play silently to their end on the stand-in.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/simulated_audio_device.h"
#include "engine/core/clock.h"

namespace eng {

class DeferredAudioDevice : public AudioDevice {
public:
    // `clock` must outlive the device (it times the stand-in's voices).
    explicit DeferredAudioDevice(const Clock& clock) : standIn_(clock) {}

    // The device from now on (openAudioDevice's: the mixer, or the silent one without sound).
    // Once only; later calls are ignored.
    void attach(std::unique_ptr<AudioDevice> device);
    bool attached() const { return real_ != nullptr; }

    std::string_view kind() const override { return real_ ? real_->kind() : "deferred"; }
    Result<ClipRef> decodeClip(std::span<const std::byte> bytes, std::string name) override;
    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isActive(VoiceId voice) const override;
    bool isPaused(VoiceId voice) const override;

private:
    struct Route {
        bool onReal = false;
        VoiceId inner = kNoVoice;
    };
    AudioDevice* deviceOf(const Route& route) const {
        return route.onReal ? real_.get() : const_cast<SimulatedAudioDevice*>(&standIn_);
    }
    const Route* routeOf(VoiceId voice) const;

    SimulatedAudioDevice standIn_;
    std::unique_ptr<AudioDevice> real_;
    std::unordered_map<VoiceId, Route> voices_;
    VoiceId nextVoice_ = 1;
};

}  // namespace eng
