// "Extra Time": driving D minor at 140 BPM. 32 bars: arpeggio groove, the tune, a lighter
// breakdown with a bell, and the tune again an octave up. Each eight ends on A, the dominant,
// so every section (and the loop) lands back on D minor.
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
constexpr int kBars = 32;

// One chord per bar, repeated four times to fill the 32 bars. All are triads, which the arpeggio's
// order below counts on.
const std::vector<std::string_view> kEight = {"Dm", "Bb", "C", "Dm", "Dm", "Bb", "C", "A"};

// One string per bar, matching kEight chord for chord. The number after each colon is a length in
// 16ths, and each bar adds up to 16: 2+2+4+2+2+2+2 in the first.
constexpr std::string_view kTune[] = {
    "D5:2 F5:2 A5:4 G5:2 F5:2 E5:2 F5:2", "D5:4 F5:2 Bb5:6 A5:2 G5:2",
    "E5:2 G5:2 C6:4 Bb5:2 A5:2 G5:4",     "A5:8~ F5:4 D5:4",
    "D5:2 F5:2 A5:4 D6:4 C6:2 A5:2",      "Bb5:4 D6:4 F6:4 D6:4",
    "E6:4 D6:2 C6:2 G5:4 C6:4",           "C#6:6 A5:2 E5:4 C#5:4",
};
constexpr std::string_view kHighTune[] = {
    "A5:2 A5:2 D6:2 A5:2 F6:4 E6:2 D6:2", "D6:2 D6:2 F6:2 D6:2 Bb5:4 A5:2 Bb5:2",
    "C6:2 C6:2 E6:2 G6:2 E6:4 D6:2 C6:2", "D6:8~ A5:4 F5:4",
    "A5:2 A5:2 D6:2 A5:2 F6:4 G6:2 F6:2", "F6:2 D6:2 Bb5:4 D6:4 F6:4",
    "G6:4 E6:2 C6:2 E6:4 G6:4",           "A6:6 G6:2 E6:4 C#6:4",
};
constexpr std::string_view kBellTune[] = {
    "F5:4 A5:4 D6:8",      "D6:4 C6:4 Bb5:8", "G5:4 C6:4 E6:8", "D6:16",
    "F5:4 A5:4 D6:4 F6:4", "F6:4 D6:4 Bb5:8", "C6:4 E6:4 G6:8", "E6:8 C#6:8",
};

// Takes exactly eight bars by reference to the array, so a table of another length doesn't
// compile.
std::vector<Note> line(const std::string_view (&bars)[8], double startBeat, float velocity) {
    std::vector<Note> notes;
    for (int b = 0; b < 8; ++b) append(notes, phrase(bars[b], startBeat + b * kBar, kStep, velocity));
    return notes;
}

}  // namespace

Stereo renderExtraTime() {
    // 128 beats, about 54.9 seconds at 140 BPM.
    Sequencer song(140.0, kBars * 4, 0xC0FFEE03);
    std::vector<std::string_view> chords;
    for (int b = 0; b < kBars; ++b) chords.push_back(kEight[static_cast<std::size_t>(b) % kEight.size()]);

    Track kick{"kick", drumInstrument(Drum::Kick), {}, 0.6f};
    Track snare{"snare", drumInstrument(Drum::Snare), {}, 0.45f, 0.05f, 0.2f};
    Track clap{"clap", drumInstrument(Drum::Clap), {}, 0.25f, -0.1f, 0.25f};
    Track hat{"hat", drumInstrument(Drum::ClosedHat), {}, 0.36f, 0.3f};
    Track openHat{"open hat", drumInstrument(Drum::OpenHat), {}, 0.15f, -0.25f, 0.1f};
    Track tom{"tom", drumInstrument(Drum::Tom), {}, 0.4f, 0.2f, 0.2f};
    Track crash{"crash", drumInstrument(Drum::Crash), {}, 0.2f, -0.3f, 0.3f};
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * kBar;
        // Bars count from 0, so the breakdown is beats 64 up to 96. Its last bar, 23, is also a
        // fill bar and gets both treatments.
        const bool breakdown = bar >= 16 && bar < 24;
        const bool fillBar = bar % 8 == 7;
        append(kick.notes, hits(breakdown ? "X.......X......." : "X...X...X...X...", at, kStep));
        append(snare.notes, hits(fillBar ? "....X.......XoXX" : "....X.......X...", at, kStep));
        if (!breakdown) {
            append(clap.notes, hits("....x.......x...", at, kStep));
            append(hat.notes, hits("xoxoxoxoxoxoxoxo", at, kStep));
            append(openHat.notes, hits("..x...x...x...x.", at, kStep));
        } else {
            append(hat.notes, hits("..x...x...x...x.", at, kStep));
        }
        // In bar 7 the toms fall on beats 31, 31.25, 31.5 and 31.75 with notes 55, 51, 47 and 43,
        // leading into the crash on beat 32.
        if (fillBar) {
            // Toms walk down across the last beat: 16ths, high to low.
            for (int k = 0; k < 4; ++k) tom.notes.push_back({at + 3.0 + k * kStep, kStep, 55 - 4 * k, 0.8f});
        }
        // Marks the start of each eight, bar 0 included, so the loop point gets a crash too.
        if (bar % 8 == 0) append(crash.notes, hits("X", at, kStep));
    }

    // From 38 up the roots land on D 38, Bb 46, C 48 and A 45.
    Track bass{"bass", patchInstrument(bassPatch()), bassLine(chords, "r.rrr.rrr.rro.rf", 0.0, 38), 0.36f};
    Track pad{"pad", patchInstrument(padPatch()), padChords(chords, 0.0, 57, 0.5f), 0.15f, 0.0f, 0.5f};
    // Eight indices run twice per bar, and 0 to 5 just cover a triad over two octaves, so none
    // wraps. Dm from 62 plays 62, 69, 65, 74, 69, 77, 74, 81.
    Track arp{"arp",
              patchInstrument(pluckPatch()),
              arpeggio(chords, {0, 2, 1, 3, 2, 4, 3, 5}, 0.0, 62, 0.6f),
              0.16f,
              0.35f,
              0.25f,
              0.3f};
    // Both tunes share the lead track, in bars 8-15 and 24-31; the bell fills the gap between
    // them, and the first eight has no melody.
    std::vector<Note> tune = line(kTune, 8 * kBar, 0.85f);
    append(tune, line(kHighTune, 24 * kBar, 0.9f));
    Track lead{"lead", patchInstrument(leadPatch()), tune, 0.22f, -0.15f, 0.3f, 0.3f};
    Track bell{"bell", patchInstrument(bellPatch()), line(kBellTune, 16 * kBar, 0.8f), 0.22f, 0.2f, 0.5f,
               0.4f};

    // Pointers, because the elements of a braced list are const and could only be copied. The
    // tracks are moved from here and must not be used afterwards.
    for (Track* t : {&kick, &snare, &clap, &hat, &openHat, &tom, &crash, &bass, &pad, &arp, &lead, &bell}) {
        song.addTrack(std::move(*t));
    }
    MasterSettings master;
    // Three 16ths, about 0.32 seconds at this tempo, so the repeats fall on the 16th grid. The
    // default 0.375 would fit 120 BPM.
    master.echoSeconds = song.secondsPerBeat() * 0.75;
    master.echoFeedback = 0.3f;
    return masterLoop(song.render(), master);
}

}  // namespace audiogen
