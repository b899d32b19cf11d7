/*
 * Keeps voices as table entries and derives their state from the clock whenever it is asked for,
 * so nothing has to be updated per tick. An ended voice may stay in the table until the next
 * play() sweeps it out; until then live() hides it, which makes calls on it do nothing. Every
 * change that takes effect is passed to changed() through report().
 */
#include "engine/audio/simulated_audio_device.h"

#include <algorithm>
#include <iterator>

#include "engine/audio/clip_probe.h"

namespace eng {

Result<ClipRef> SimulatedAudioDevice::decodeClip(std::span<const std::byte> bytes, std::string name) {
    Result<double> length = probeClipLength(bytes);
    if (!length) return Error{"clip '" + name + "': " + length.error().message};
    return ClipRef(std::make_shared<const AudioClip>(std::move(name), length.value()));
}

VoiceId SimulatedAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
    forgetEnded();
    const VoiceId id = nextVoice_++;
    Voice v;
    v.clip = clip.name();
    v.length = clip.length();
    v.loop = loop;
    // Clamped like in setVolume(), so events carry the volume in use and not the one asked for.
    v.volume = clampVolume(volume);
    v.resumedAt = now();
    report(AudioEvent::Kind::Play, id, voices_.emplace(id, std::move(v)).first->second);
    return id;
}

void SimulatedAudioDevice::stop(VoiceId voice) {
    if (Voice* v = live(voice)) {
        // Reported before the erase, because `v` points into the table.
        report(AudioEvent::Kind::Stop, voice, *v);
        voices_.erase(voice);
    }
}

void SimulatedAudioDevice::pause(VoiceId voice) {
    Voice* v = live(voice);
    if (!v || v->paused) return;
    // Must come before `paused` is set, since played() returns the stored value for a paused voice
    // and would miss the stretch just played.
    v->playedBeforePause = played(*v);
    v->paused = true;
    report(AudioEvent::Kind::Pause, voice, *v);
}

void SimulatedAudioDevice::resume(VoiceId voice) {
    Voice* v = live(voice);
    if (!v || !v->paused) return;
    v->paused = false;
    // Starts a new stretch on top of the stored one: played from 10.0 to 10.2 and resumed at 15.0,
    // a voice is at 0.2 + 0.1 = 0.3 s when the clock reads 15.1.
    v->resumedAt = now();
    report(AudioEvent::Kind::Resume, voice, *v);
}

void SimulatedAudioDevice::setVolume(VoiceId voice, float volume) {
    Voice* v = live(voice);
    volume = clampVolume(volume);
    // Compared after clamping, so asking for an out-of-range volume at the limit already set
    // reports no change.
    if (!v || v->volume == volume) return;
    v->volume = volume;
    report(AudioEvent::Kind::Volume, voice, *v);
}

bool SimulatedAudioDevice::isActive(VoiceId voice) const {
    return live(voice) != nullptr;
}

bool SimulatedAudioDevice::isPaused(VoiceId voice) const {
    const Voice* v = live(voice);
    return v && v->paused;
}

double SimulatedAudioDevice::position(VoiceId voice) const {
    const Voice* v = live(voice);
    return v ? played(*v) : 0;
}

float SimulatedAudioDevice::volume(VoiceId voice) const {
    const Voice* v = live(voice);
    return v ? v->volume : 0;
}

int SimulatedAudioDevice::activeVoiceCount() const {
    // Counted rather than taken from the table's size, which can include ended voices not yet
    // swept out.
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [this](const auto& entry) { return !ended(entry.second); }));
}

double SimulatedAudioDevice::played(const Voice& v) const {
    return v.paused ? v.playedBeforePause : v.playedBeforePause + (now() - v.resumedAt);
}

bool SimulatedAudioDevice::ended(const Voice& v) const {
    // A looping voice ends only by stop(). A paused one-shot does not run out, as its played time
    // stands still, and a clip of length 0 has ended as soon as it starts.
    return !v.loop && played(v) >= v.length;
}

SimulatedAudioDevice::Voice* SimulatedAudioDevice::live(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() || ended(it->second) ? nullptr : &it->second;
}

const SimulatedAudioDevice::Voice* SimulatedAudioDevice::live(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() || ended(it->second) ? nullptr : &it->second;
}

void SimulatedAudioDevice::report(AudioEvent::Kind kind, VoiceId id, const Voice& v) {
    changed(AudioEvent{kind, id, v.clip, v.volume, v.loop, clock_.tickCount(), now()});
}

// Keeps the table as small as what is audible, however many one-shots a match fires.
void SimulatedAudioDevice::forgetEnded() {
    std::erase_if(voices_, [this](const auto& entry) { return ended(entry.second); });
}

}  // namespace eng
