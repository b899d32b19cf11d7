/*
 * Builds the paths and JSON records that tie each sound or track to its WAV file. The path helpers
 * serve both the index and the code that writes the clips, so the two agree on every file name.
 */
#include "tools/audio/gen/content_index.h"

#include "tools/audio/synth/signal.h"

namespace audiogen {

std::string soundClipPath(const SoundClip& clip) {
    return std::string(kSoundsFolder) + "/" + clip.fileStem + ".wav";
}

std::string musicClipPath(const MusicTrack& track) {
    return std::string(kMusicFolder) + "/" + track.fileStem + ".wav";
}

nlohmann::json musicList(const std::vector<MusicTrack>& tracks) {
    // An explicit array, so an empty track list becomes [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const MusicTrack& track : tracks) {
        list.push_back({{"Name", track.name}, {"AudioClip", musicClipPath(track)}, {"Volume", track.volume}});
    }
    return list;
}

nlohmann::json soundIndex(const std::vector<SoundClip>& clips, const std::vector<MusicTrack>& tracks) {
    nlohmann::json sounds = nlohmann::json::array();
    for (const SoundClip& clip : clips) {
        sounds.push_back(
            {{"SoundName", clip.soundName}, {"Value", clip.soundValue}, {"AudioClip", soundClipPath(clip)}});
    }
    return {{"sampleRate", synth::kSampleRate}, {"sounds", sounds}, {"musics", musicList(tracks)}};
}

}  // namespace audiogen
