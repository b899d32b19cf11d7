// AudioSource: a player on a scene object. It plays one clip (play, with loop), any number of
// overlapping one-shots on top, and pauses, resumes and stops all of them together. Not
// positional. Main thread only.
#pragma once

#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource : public Component {
public:
    const ClipRef& clip() const { return clip_; }
    // A different clip stops what play() started; one-shots go on.
    void setClip(ClipRef clip);

    // 0..1 (clamped); applies at once to everything the source is playing.
    float volume() const { return volume_; }
    void setVolume(float volume);
    // Read by the next play(); a voice already playing keeps the setting it started with.
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Silences without stopping or changing volume(); applies at once.
    bool mute() const { return mute_; }
    void setMute(bool mute);

    // Starts the clip from its beginning, replacing what an earlier play() started. Nothing
    // without a clip or while the source is inactive or disabled.
    void play();
    // Plays `clip` once over whatever is playing, at volume() times `volumeScale`.
    void playOneShot(ClipRef clip, float volumeScale = 1);
    // Stops, pauses or resumes the clip and every one-shot.
    void stop();
    void pause();
    void resume();

    // Something of this source is sounding (started, not ended, not paused).
    bool isPlaying() const;
    // Something is paused and waits for resume().
    bool isPaused() const;

protected:
    // A source that stops being active and enabled falls silent, as a removed speaker would.
    void onDisable() override { stop(); }

private:
    struct Voice {
        VoiceId id = kNoVoice;
        ClipRef clip;  // kept alive while it plays
        float scale = 1;
    };

    AudioDevice& device() const;
    float outputVolume(const Voice& v) const;
    bool hasVoices() const { return main_.id != kNoVoice || !oneShots_.empty(); }
    template <class F>
    void forEachVoice(F&& f) const {
        if (main_.id != kNoVoice) f(main_);
        for (const Voice& v : oneShots_) f(v);
    }
    void forgetEndedOneShots();

    ClipRef clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
};

}  // namespace eng
