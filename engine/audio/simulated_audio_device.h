// The silent device: plays nothing, but times every voice against the world's clock, so a
// one-shot of 0.5 s is active for 0.5 s of unscaled time, as it would be on real hardware.
// Used when the machine has no sound device and as the base of the recording device.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_device.h"
#include "engine/core/clock.h"

namespace eng {

// One change the device made, stamped with the clock at the time of the call.
struct AudioEvent {
    enum class Kind { Play, Stop, Pause, Resume, Volume };
    Kind kind = Kind::Play;
    VoiceId voice = kNoVoice;
    std::string clip;
    float volume = 0;  // after the change
    bool loop = false;
    std::uint64_t tick = 0;  // Clock::tickCount() at the call
    double time = 0;         // Clock::unscaledTime() at the call, seconds
};

class SimulatedAudioDevice : public AudioDevice {
public:
    // `clock` must outlive the device (the world's clock, for a device its AudioSystem owns).
    explicit SimulatedAudioDevice(const Clock& clock) : clock_(clock) {}

    std::string_view kind() const override { return "silent"; }
    // The length comes from the file's header; no samples are kept.
    Result<ClipRef> decodeClip(std::span<const std::byte> bytes, std::string name) override;

    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isActive(VoiceId voice) const override;
    bool isPaused(VoiceId voice) const override;

    // Seconds of the clip played so far (looping voices count every pass); 0 for no voice.
    double position(VoiceId voice) const;
    float volume(VoiceId voice) const;
    // Active voices, paused ones included.
    int activeVoiceCount() const;

protected:
    // Called after each change took effect; calls on ended voices change nothing.
    virtual void changed(const AudioEvent& event) { (void)event; }
    const Clock& clock() const { return clock_; }

private:
    struct Voice {
        std::string clip;
        double length = 0;
        bool loop = false;
        bool paused = false;
        float volume = 0;
        double playedBeforePause = 0;
        double resumedAt = 0;
    };

    double now() const { return clock_.unscaledTime(); }
    double played(const Voice& v) const;
    bool ended(const Voice& v) const;
    Voice* live(VoiceId id);
    const Voice* live(VoiceId id) const;
    void report(AudioEvent::Kind kind, VoiceId id, const Voice& v);
    void forgetEnded();

    const Clock& clock_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
};

}  // namespace eng
