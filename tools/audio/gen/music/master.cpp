/*
 * Mixes a track down: reverb and echo run in parallel, each on its own bus, and their returns are
 * added to a copy of the dry signal.
 */
#include "tools/audio/gen/music/master.h"

#include "tools/audio/synth/effects.h"
#include "tools/audio/synth/mix.h"

namespace audiogen {

using namespace synth;

Stereo masterLoop(const LoopBuses& buses, const MasterSettings& settings) {
    Reverb reverb(settings.reverbRoom, settings.reverbDamping);
    Echo echo(settings.echoSeconds, settings.echoFeedback, settings.echoTone);
    const Stereo hall = processLooped(buses.reverb, reverb);
    const Stereo repeats = processLooped(buses.echo, echo);
    Stereo out = buses.dry;
    for (std::size_t i = 0; i < out.left.size(); ++i) {
        out.left[i] += hall.left[i] * settings.reverbLevel + repeats.left[i] * settings.echoLevel;
        out.right[i] += hall.right[i] * settings.reverbLevel + repeats.right[i] * settings.echoLevel;
    }
    // Comes last, so the level settings shift the balance rather than the final peak.
    normalizePeak(out, -1.0f);
    return out;
}

}  // namespace audiogen
