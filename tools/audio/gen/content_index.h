#pragma once

#include <nlohmann/json.hpp>

#include "tools/audio/gen/music/tracks.h"
#include "tools/audio/gen/sounds/sound_set.h"

namespace audiogen {

// Paths inside the packaged resources, as the game looks them up.
inline constexpr const char* kSoundsFolder = "Sounds";
inline constexpr const char* kMusicFolder = "Sounds/Music";
inline constexpr const char* kSoundIndexFile = "Sounds/sounds.json";
inline constexpr const char* kMusicListFile = "Sounds/Music/musics.json";

std::string soundClipPath(const SoundClip& clip);
std::string musicClipPath(const MusicTrack& track);

// The music list: one record per track with the fields the audio service reads.
nlohmann::json musicList(const std::vector<MusicTrack>& tracks);

// The whole audio index: every sound id with its clip, and the music list.
nlohmann::json soundIndex(const std::vector<SoundClip>& clips, const std::vector<MusicTrack>& tracks);

}  // namespace audiogen
