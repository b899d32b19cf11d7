// "Kick-Off": bright, bouncy C major at 126 BPM. 24 bars: a groove, the tune, then a lift that
// turns on G so the loop falls back into its first C.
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

// Times are counted in beats, so a step of 0.25 is a sixteenth note, and a 16-character drum
// pattern spans 16 * 0.25 = 4 beats, exactly one kBar.
constexpr double kStep = 0.25;
constexpr double kBar = 4.0;

// Each chord lasts one bar. Both progressions need eight entries, because the sections start at
// fixed bars 8 and 16 and a longer or shorter list would slide the chords against the tune.
const std::vector<std::string_view> kVerse = {"C", "G", "Am", "F", "C", "G", "F", "G"};
const std::vector<std::string_view> kLift = {"F", "G", "Em", "Am", "Dm", "G", "C", "G"};

// The number after each colon is a length in steps, and the lengths in a bar add up to 16: the
// first bar is 2+2+2+4+2+4.
constexpr std::string_view kTune[] = {
    "G5:2 E5:2 G5:2 C6:4 B5:2 G5:4", "D5:2 G5:2 B5:4 A5:2 G5:2 D5:4",
    "E5:2 A5:2 C6:4 B5:2 A5:2 E5:4", "F5:4 A5:2 C6:2 A5:4 G5:4",
    "G5:2 E5:2 G5:2 C6:4 D6:2 E6:4", "D6:2 B5:2 G5:4 B5:2 D6:2 B5:4",
    "C6:4 A5:2 F5:2 A5:4 C6:4",      "B5:4 D6:4 G5:8~",
};
constexpr std::string_view kLiftTune[] = {
    "A5:6 G5:2 F5:4 A5:4", "B5:6 A5:2 G5:4 B5:4", "G5:4 B5:4 E6:6 D6:2",  "C6:4 B5:2 A5:2 E5:8",
    "F5:4 A5:4 D6:6 C6:2", "B5:4 D6:4 G6:6 F6:2", "E6:8~ D6:2 C6:2 G5:4", "B5:4 A5:2 G5:2 D5:8",
};

// Places each bar by its index rather than after the previous one, so a bar with wrong lengths
// cannot shift the bars behind it. The parameter type accepts only arrays of exactly eight bars.
// With startBeat 64, bar 7 begins at 64 + 7 * 4 = 92.
std::vector<Note> line(const std::string_view (&bars)[8], double startBeat) {
    std::vector<Note> notes;
    for (int b = 0; b < 8; ++b) append(notes, phrase(bars[b], startBeat + b * kBar, kStep));
    return notes;
}

}  // namespace

Stereo renderKickOff() {
    Sequencer song(126.0, 24 * 4, 0xC0FFEE01);
    const double verse1 = 0.0;
    const double verse2 = 8 * kBar;
    const double lift = 16 * kBar;

    std::vector<std::string_view> all = kVerse;
    all.insert(all.end(), kVerse.begin(), kVerse.end());
    all.insert(all.end(), kLift.begin(), kLift.end());

    Track kick{"kick", drumInstrument(Drum::Kick), {}, 0.6f};
    Track clap{"clap", drumInstrument(Drum::Clap), {}, 0.45f, 0.05f, 0.2f};
    Track hat{"hat", drumInstrument(Drum::ClosedHat), {}, 0.4f, 0.25f};
    Track openHat{"open hat", drumInstrument(Drum::OpenHat), {}, 0.16f, -0.2f, 0.1f};
    Track crash{"crash", drumInstrument(Drum::Crash), {}, 0.22f, -0.3f, 0.3f};
    Track snare{"snare fill", drumInstrument(Drum::Snare), {}, 0.35f, 0.1f, 0.15f};
    for (int bar = 0; bar < 24; ++bar) {
        const double at = bar * kBar;
        // True for bars 7, 15 and 23, the last of each section, where the snare fill takes the
        // place of the open hat.
        const bool fillBar = bar % 8 == 7;
        append(kick.notes, hits(fillBar ? "X...x...X...x.x." : "X...x...X...x...", at, kStep));
        append(clap.notes, hits("....x.......x...", at, kStep));
        append(hat.notes, hits("..x...x...x...x.", at, kStep));
        // These hits fall on odd steps, so they fill the gaps around steps 2, 6, 10 and 14 of the
        // line above.
        append(hat.notes, hits(bar >= 8 ? ".o.o.o.o.o.o.o.o" : "................", at, kStep));
        if (!fillBar) append(openHat.notes, hits("..............x.", at, kStep));
        if (fillBar) append(snare.notes, hits("........o.o.xxXX", at, kStep));
        if (bar % 8 == 0) append(crash.notes, hits("X", at, kStep));
    }

    Track bass{"bass", patchInstrument(bassPatch()), bassLine(all, "R.r.o.r.R.r.o.rf", 0.0, 36), 0.4f};
    Track pad{"pad", patchInstrument(padPatch()), padChords(all, 0.0, 55, 0.5f), 0.16f, 0.0f, 0.45f};
    Track arp{"arp",
              patchInstrument(pluckPatch()),
              arpeggio(all, {0, 1, 2, 3, 4, 3, 2, 1}, 0.0, 60, 0.6f),
              0.16f,
              -0.35f,
              0.25f,
              0.35f};
    std::vector<Note> tune = line(kTune, verse2);
    append(tune, line(kLiftTune, lift));
    Track lead{"lead", patchInstrument(leadPatch()), tune, 0.24f, 0.15f, 0.3f, 0.3f};
    // The first verse gets a light bell answer instead of the tune.
    Track bell{"bell", patchInstrument(bellPatch()), {}, 0.16f, 0.3f, 0.4f, 0.4f};
    for (int b = 0; b < 8; ++b) {
        const int root = chordRoot(kVerse[static_cast<std::size_t>(b)], 72);
        // A fifth and then an octave above the root, late in the bar. The last note ends at beat
        // 28 + 3.9 = 31.9, just before the tune enters at 32.
        append(bell.notes, {{verse1 + b * kBar + 2.5, 0.5, root + 7, 0.6f},
                            {verse1 + b * kBar + 3.0, 0.9, root + 12, 0.5f}});
    }

    for (Track* t : {&kick, &clap, &hat, &openHat, &crash, &snare, &bass, &pad, &arp, &lead, &bell}) {
        // The tracks are moved from here, so nothing below may read them.
        song.addTrack(std::move(*t));
    }
    MasterSettings master;
    // At 126 BPM a beat is about 0.476 s, which gives an echo of about 0.357 s.
    master.echoSeconds = song.secondsPerBeat() * 0.75;  // dotted eighth
    return masterLoop(song.render(), master);
}

}  // namespace audiogen
