/*
 * A silent device whose clips keep their encoded file, so that each recorded play can carry the
 * bytes of the sound it started. Decoding only probes the length; the timing of voices is left to
 * the base class.
 */
#include "engine/audio/sound_track_recorder.h"

#include "engine/audio/clip_probe.h"

namespace eng {
namespace {

struct FileData : AudioClip::Data {
    explicit FileData(SoundTrackRecorder::FileBytes bytes) : bytes(std::move(bytes)) {}
    SoundTrackRecorder::FileBytes bytes;
};

}  // namespace

Result<ClipRef> SoundTrackRecorder::decodeClip(std::span<const std::byte> bytes, std::string name) {
    Result<double> length = probeClipLength(bytes);
    if (!length) return Error{"clip '" + name + "': " + length.error().message};
    // Shared and const: every play of the clip refers to this one copy, which outlives the clip
    // while a change still holds it.
    auto file = std::make_shared<const std::vector<std::byte>>(bytes.begin(), bytes.end());
    return ClipRef(std::make_shared<const AudioClip>(std::move(name), length.value(),
                                                     std::make_unique<const FileData>(std::move(file))));
}

VoiceId SoundTrackRecorder::play(const AudioClip& clip, float volume, bool loop) {
    const std::size_t before = changes_.size();
    const VoiceId voice = SimulatedAudioDevice::play(clip, volume, loop);
    // The size check makes sure the bytes go to an entry this call added, not to an older one.
    if (changes_.size() > before && changes_.back().event.voice == voice) changes_.back().file = fileOf(clip);
    return voice;
}

SoundTrackRecorder::FileBytes SoundTrackRecorder::fileOf(const AudioClip& clip) {
    const auto* data = dynamic_cast<const FileData*>(clip.data());
    // Null for a clip that another kind of device made.
    return data ? data->bytes : nullptr;
}

}  // namespace eng
