/*
 * Turns a source's settings into calls on the world's audio device, tracking what it started as
 * one main voice plus a list of one-shots. Volume and mute are combined per voice when it starts
 * and sent again to the held voices when either changes. A voice that ends by itself keeps its
 * entry here until it is replaced, swept or stopped, so the state queries ask the device.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {

AudioDevice& AudioSource::device() const {
    return world().systemOrAdd<AudioSystem>().device();
}

// Volume 0.5 with a one-shot scale of 0.4 gives 0.2; the main voice has scale 1.
float AudioSource::outputVolume(const Voice& v) const {
    return mute_ ? 0 : clampVolume(volume_ * v.scale);
}

void AudioSource::setClip(ClipRef clip) {
    if (clip == clip_) return;
    if (main_.id != kNoVoice) device().stop(main_.id);
    main_ = Voice{};
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume = clampVolume(volume);
    // Compared after clamping, so setting 3 on a source already at 1 changes nothing.
    if (volume == volume_) return;
    volume_ = volume;
    if (!hasVoices()) return;
    AudioDevice& d = device();
    forEachVoice([&](const Voice& v) { d.setVolume(v.id, outputVolume(v)); });
}

void AudioSource::setMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    if (!hasVoices()) return;
    AudioDevice& d = device();
    forEachVoice([&](const Voice& v) { d.setVolume(v.id, outputVolume(v)); });
}

void AudioSource::play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        logDebug("audio: '", object().name(), "' is inactive; play ignored");
        return;
    }
    AudioDevice& d = device();
    if (main_.id != kNoVoice) d.stop(main_.id);
    main_ = Voice{kNoVoice, clip_, 1};
    // If the device refuses, the id stays kNoVoice and hasVoices() does not count the main voice.
    main_.id = d.play(*clip_, outputVolume(main_), loop_);
}

void AudioSource::playOneShot(ClipRef clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        logDebug("audio: '", object().name(), "' is inactive; one-shot ignored");
        return;
    }
    forgetEndedOneShots();
    Voice v{kNoVoice, std::move(clip), clampVolume(volumeScale)};
    v.id = device().play(*v.clip, outputVolume(v), false);
    if (v.id != kNoVoice) oneShots_.push_back(std::move(v));
}

void AudioSource::stop() {
    // onDisable() comes through here too; a source holding no voices returns before device() can
    // add an AudioSystem to the world.
    if (!hasVoices()) return;
    AudioDevice& d = device();
    forEachVoice([&](const Voice& v) { d.stop(v.id); });
    main_ = Voice{};
    oneShots_.clear();
}

void AudioSource::pause() {
    if (!hasVoices()) return;
    AudioDevice& d = device();
    forEachVoice([&](const Voice& v) { d.pause(v.id); });
}

void AudioSource::resume() {
    if (!hasVoices()) return;
    AudioDevice& d = device();
    forEachVoice([&](const Voice& v) { d.resume(v.id); });
}

bool AudioSource::isPlaying() const {
    if (!hasVoices()) return false;
    AudioDevice& d = device();
    bool sounding = false;
    // With one voice paused and another sounding, isPlaying() and isPaused() are both true.
    forEachVoice([&](const Voice& v) { sounding = sounding || (d.isActive(v.id) && !d.isPaused(v.id)); });
    return sounding;
}

bool AudioSource::isPaused() const {
    if (!hasVoices()) return false;
    AudioDevice& d = device();
    bool paused = false;
    forEachVoice([&](const Voice& v) { paused = paused || d.isPaused(v.id); });
    return paused;
}

// One-shots leave the list once they end, so a source firing many stays small.
void AudioSource::forgetEndedOneShots() {
    AudioDevice& d = device();
    // Paused voices still count as active, so they stay listed for resume().
    std::erase_if(oneShots_, [&](const Voice& v) { return !d.isActive(v.id); });
}

}  // namespace eng
