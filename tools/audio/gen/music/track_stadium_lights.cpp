// "Stadium Lights": laid-back A minor groove at 100 BPM. 20 bars: four of drums, bass and pad,
// then a whistled tune and its higher answer over electric-piano stabs.
#include <string_view>
#include <vector>

#include "tools/audio/gen/music/harmony.h"
#include "tools/audio/gen/music/instruments.h"
#include "tools/audio/gen/music/master.h"
#include "tools/audio/gen/music/tracks.h"
#include "tools/audio/synth/notation.h"

namespace audiogen {

using namespace synth;

namespace {

constexpr double kStep = 0.25;
constexpr double kBar = 4.0;
// Twenty bars make 80 beats, or 48 seconds at 100 BPM. The count should stay a multiple of four,
// so that the loop ends on G and re-enters on Am7.
constexpr int kBars = 20;

const std::vector<std::string_view> kCycle = {"Am7", "Fmaj7", "C", "G"};

constexpr std::string_view kTune[] = {
    "E5:3 G5:3 A5:6 -:4",  "C6:3 A5:3 G5:4 E5:6", "G5:3 E5:3 D5:2 C5:4 D5:4", "D5:6 B4:2 D5:8~",
    "E5:3 G5:3 A5:4 C6:6", "D6:3 C6:3 A5:4 G5:6", "E5:4 G5:4 C6:3 B5:3 G5:2", "B5:8 -:8",
};
// Follows kTune directly: eight bars from bar 12 carry it to bar 19, the end of the loop. Each
// bar's lengths add up to 16 steps here too.
constexpr std::string_view kAnswer[] = {
    "A5:2 C6:2 E6:4 D6:2 C6:2 A5:4", "C6:2 A5:2 F5:4 E5:2 F5:2 A5:4",
    "G5:2 C6:2 E6:4 G6:4 E6:4",      "D6:6 B5:2 G5:8",
    "A5:2 C6:2 E6:4 G6:2 E6:2 C6:4", "A6:4 G6:2 E6:2 C6:8",
    "E6:3 D6:3 C6:2 G5:4 E5:4",      "D5:4 G5:4 B5:8",
};

std::vector<Note> line(const std::string_view (&bars)[8], double startBeat, float velocity) {
    std::vector<Note> notes;
    for (int b = 0; b < 8; ++b) append(notes, phrase(bars[b], startBeat + b * kBar, kStep, velocity));
    return notes;
}

}  // namespace

Stereo renderStadiumLights() {
    Sequencer song(100.0, kBars * 4, 0xC0FFEE02);
    std::vector<std::string_view> chords;
    // The index wraps every four bars, so bar 4 is Am7 again and bar 19 is G (19 % 4 = 3).
    for (int b = 0; b < kBars; ++b) chords.push_back(kCycle[static_cast<std::size_t>(b) % kCycle.size()]);

    Track kick{"kick", drumInstrument(Drum::Kick), {}, 0.65f};
    Track snare{"snare", drumInstrument(Drum::Snare), {}, 0.5f, 0.05f, 0.25f};
    Track hat{"hat", drumInstrument(Drum::ClosedHat), {}, 0.36f, 0.3f};
    Track shaker{"shaker", drumInstrument(Drum::Shaker), {}, 0.12f, -0.4f};
    Track crash{"crash", drumInstrument(Drum::Crash), {}, 0.2f, -0.3f, 0.3f};
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * kBar;
        // Picks bars 3, 7, 11, 15 and 19, where the cycle is on G. Extra kick and snare hits on
        // the last two steps lead back to Am7.
        const bool turn = bar % 4 == 3;
        append(kick.notes, hits(turn ? "X......xX.x...x." : "X......xX.x.....", at, kStep));
        append(snare.notes, hits(turn ? "....X.......X.oo" : "....X.......X...", at, kStep));
        append(hat.notes, hits("x.xox.xox.xox.xo", at, kStep));
        if (bar >= 4) append(shaker.notes, hits(".x.x.x.x.x.x.x.x", at, kStep));
        // The crashes mark the entries of the tune and of its answer, so these bar numbers must
        // move together with the start beats passed to line() below.
        if (bar == 4 || bar == 12) append(crash.notes, hits("X", at, kStep));
    }

    Track bass{"bass", patchInstrument(bassPatch()), bassLine(chords, "R--.....o.r-..f.", 0.0, 33), 0.42f};
    Track pad{"pad", patchInstrument(padPatch()), padChords(chords, 0.0, 57, 0.55f), 0.18f, 0.0f, 0.5f};
    // The keys play only under the answer. Skipping 12 chords drops three whole cycles, so the
    // slice starts on Am7, and the stabs must start at the matching beat, 12 * 4 = 48.
    std::vector<std::string_view> keysChords(chords.begin() + 12, chords.end());
    Track keys{"keys",
               patchInstrument(keysPatch()),
               chordStabs(keysChords, "..x...x...x..o..", 12 * kBar, 60),
               0.1f,
               -0.3f,
               0.35f,
               0.2f};
    // Beats 16 to 48 hold the tune and beats 48 to 80 the answer, so the two parts share one track
    // without overlapping.
    std::vector<Note> tune = line(kTune, 4 * kBar, 0.85f);
    append(tune, line(kAnswer, 12 * kBar, 0.9f));
    Track whistle{"whistle lead", patchInstrument(whistlePatch()), tune, 0.28f, 0.2f, 0.35f, 0.45f};

    for (Track* t : {&kick, &snare, &hat, &shaker, &crash, &bass, &pad, &keys, &whistle})
        song.addTrack(std::move(*t));
    MasterSettings master;
    master.reverbRoom = 0.7f;
    // Half a beat at 100 BPM is 0.3 s, so the repeats land on the eighth notes.
    master.echoSeconds = song.secondsPerBeat() * 0.5;
    master.echoFeedback = 0.4f;
    return masterLoop(song.render(), master);
}

}  // namespace audiogen
