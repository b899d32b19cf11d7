/*
 * Picks one clip's Play events out of the recorded list, as copies that outlive clearEvents().
 */
#include "engine/audio/recording_audio_device.h"

namespace eng {

std::vector<AudioEvent> RecordingAudioDevice::playsOf(const std::string& clip) const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : events_)
        if (e.kind == AudioEvent::Kind::Play && e.clip == clip) out.push_back(e);
    return out;
}

}  // namespace eng
