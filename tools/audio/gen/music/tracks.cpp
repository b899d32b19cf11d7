#include "tools/audio/gen/music/tracks.h"

namespace audiogen {

const std::vector<MusicTrack>& musicTracks() {
    // Volumes even out the tracks' loudness (all are peak-normalised) and sit the music under
    // the effects.
    static const std::vector<MusicTrack> kTracks = {
        {"Kick-Off", "kick_off", 0.55, renderKickOff},
        {"Stadium Lights", "stadium_lights", 0.6, renderStadiumLights},
        {"Extra Time", "extra_time", 0.5, renderExtraTime},
    };
    return kTracks;
}

}  // namespace audiogen
