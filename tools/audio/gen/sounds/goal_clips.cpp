/*
 * Assembles the goal reactions by rendering a crowd and layering horns, whistles, drums or claps
 * over it. Each cheer starts from the default crowd settings, overrides a few, renders the crowd
 * into the output and only then mixes the extras in, since the render assigns the whole buffer.
 * Extras are timed in seconds against the crowd's rise and hold, so changing those settings also
 * changes where the extras fall in the swell. Each layer has its own fixed seed, which keeps
 * layers from sharing a random stream.
 */
#include <cmath>
#include <stdexcept>

#include "tools/audio/gen/sounds/clips.h"
#include "tools/audio/gen/sounds/crowd.h"
#include "tools/audio/gen/sounds/horns.h"
#include "tools/audio/gen/sounds/whistle.h"
#include "tools/audio/synth/drums.h"
#include "tools/audio/synth/mix.h"
#include "tools/audio/synth/random.h"

namespace audiogen {

using namespace synth;

namespace {

// Claps in time ("clap, clap, clap-clap-clap"), as a stand chants after a goal.
Samples chantClaps(double start, double beat, std::uint64_t seed) {
    // Positions in beats. With a start of 1.5 s and a beat of 0.36 s, the last clap falls near 1.5
    // + 7 * 0.36 + 0.02 = 4.04 s.
    const double pattern[] = {0, 1, 2, 2.5, 3, 4, 5, 6, 6.5, 7};
    Samples out;
    Random random(seed);
    for (double at : pattern) {
        // Many hands, loosely together.
        for (int hand = 0; hand < 12; ++hand) {
            // The 0.02 s added below is larger than the greatest negative jitter, so a clap never
            // lands before time zero, even with a start of 0.
            const double jitter = random.range(-0.018f, 0.018f);
            mixInto(out, renderDrum(Drum::Clap, random.range(0.25f, 0.5f), random.nextU32()),
                    framesFor(start + at * beat + 0.02 + jitter));
        }
    }
    return out;
}

// Each stroke layers a tom and a softer kick on the same frame, and every second stroke is weaker.
// The kick seeds start at 100, so they stay apart from the tom seeds for up to 100 strokes.
Samples stadiumDrum(double start, double beat, int count, std::uint64_t seed) {
    Samples out;
    for (int k = 0; k < count; ++k) {
        const float velocity = (k % 2 == 0) ? 1.0f : 0.7f;
        mixInto(out, renderDrum(Drum::Tom, velocity, deriveSeed(seed, k), 72.0), framesFor(start + k * beat));
        mixInto(out, renderDrum(Drum::Kick, velocity * 0.6f, deriveSeed(seed, 100 + k)),
                framesFor(start + k * beat));
    }
    return out;
}

}  // namespace

Samples makeGoalCheer(int variant) {
    CrowdSettings crowd;
    Samples out;
    switch (variant) {
        case 1: {
            // The big roar, with two air-horn blasts riding it.
            crowd.seconds = 4.2;
            crowd.voices = 34;
            crowd.clapsPerSecond = 40.0f;
            out = renderCrowd(crowd, 0x6001);
            // The crowd reaches its peak at 0.35 s and holds it until 1.55 s, so the first blast
            // starts during the rise and the second sounds through most of the hold.
            mixInto(out, renderAirHorn({{0.25, 0.45, 1.0f}, {0.85, 0.9, 1.0f}}, 0x6011), 0, 0.55f);
            break;
        }
        case 2: {
            // Roar and a referee's whistle, then the stand claps in time.
            crowd.seconds = 4.6;
            crowd.holdSeconds = 1.0;
            crowd.vowel = kVowelEh;
            crowd.glideSemitones = 4.0f;
            crowd.clapsPerSecond = 20.0f;
            out = renderCrowd(crowd, 0x6002);
            mixInto(out, renderWhistle({{0.05, 0.5, 1.0f}}, 3050.0, 0x6012), 0, 0.3f);
            // The hold ends at 0.35 + 1.0 = 1.35 s, so the chant starts as the roar falls and is
            // not buried under it.
            mixInto(out, chantClaps(1.5, 0.36, 0x6022), 0, 0.8f);
            break;
        }
        case 3: {
            // A long rise and a brass fanfare over it.
            crowd.seconds = 4.4;
            crowd.riseSeconds = 0.6;
            crowd.voices = 30;
            crowd.lowHz = 170.0f;
            crowd.highHz = 480.0f;
            crowd.clapsPerSecond = 30.0f;
            out = renderCrowd(crowd, 0x6003);
            // Three short notes 0.15 s apart, each 0.12 s long, leave small gaps before the held
            // one. The list must match the four pitches below, because notes and pitches pair by
            // index.
            const std::vector<HornBlast> notes = {
                {0.30, 0.12, 0.8f}, {0.45, 0.12, 0.8f}, {0.60, 0.12, 0.85f}, {0.75, 0.9, 1.0f}};
            mixInto(out, renderFanfare(notes, {67, 67, 72, 76}, 0x6013), 0, 0.7f);
            break;
        }
        case 4: {
            // A shorter, punchy cheer over the supporters' big drum and plastic trumpets.
            crowd.seconds = 4.0;
            crowd.riseSeconds = 0.25;
            crowd.holdSeconds = 0.9;
            crowd.voices = 26;
            crowd.vowel = kVowelEh;
            crowd.roarLevel = 0.7f;
            crowd.clapsPerSecond = 25.0f;
            out = renderCrowd(crowd, 0x6004);
            mixInto(out, stadiumDrum(0.2, 0.4, 8, 0x6014), 0, 0.5f);
            mixInto(out,
                    renderStadiumTrumpet({{0.35, 0.6, 1.0f}, {1.2, 0.35, 0.8f}, {1.65, 0.8, 0.9f}}, 233.1,
                                         0x6024),
                    0, 0.4f);
            // This pitch is about a semitone above the other trumpet's, and the blasts partly
            // overlap, so the two clash like separate players.
            mixInto(out, renderStadiumTrumpet({{0.5, 0.7, 0.8f}, {1.4, 1.0, 0.8f}}, 246.9, 0x6034), 0, 0.3f);
            break;
        }
        case 5: {
            // The long celebration: a rising cheer, horn, cymbal, and a second wave of noise.
            crowd.seconds = 5.0;
            crowd.riseSeconds = 0.4;
            crowd.holdSeconds = 1.6;
            crowd.fallSeconds = 2.4;
            crowd.voices = 36;
            crowd.glideSemitones = 5.0f;
            crowd.clapsPerSecond = 45.0f;
            out = renderCrowd(crowd, 0x6005);
            // A drum hit carries no start time, so the offset places it. The horn and whistle
            // blasts hold their own starts and are mixed in at 0.
            mixInto(out, renderDrum(Drum::Crash, 0.8f, 0x6015), framesFor(0.3), 0.35f);
            mixInto(out, renderAirHorn({{0.4, 1.3, 1.0f}}, 0x6025), 0, 0.45f);
            mixInto(out, renderWhistle({{1.6, 0.18, 0.7f}, {1.85, 0.18, 0.7f}}, 3300.0, 0x6035), 0, 0.18f);
            break;
        }
        default:
            // Reached for values such as 0 or 6, before anything has been rendered.
            throw std::invalid_argument("goal cheer variant must be 1..5");
    }
    return out;
}

Samples makeOwnGoalGroan() {
    // The home end's "ohhh...": voices bending down on a dark vowel, then a deflated murmur.
    CrowdSettings crowd;
    crowd.seconds = 3.0;
    crowd.riseSeconds = 0.25;
    crowd.holdSeconds = 0.5;
    crowd.fallSeconds = 1.8;
    crowd.murmurLevel = 0.08f;
    crowd.voices = 30;
    crowd.lowHz = 120.0f;
    crowd.highHz = 330.0f;
    crowd.vowel = kVowelOh;
    // Negative, so voices sink towards half an octave below where they start: 2^(-6/12) is about
    // 0.71, which takes a 200 Hz voice to about 141 Hz before wander and vibrato.
    crowd.glideSemitones = -6.0f;
    crowd.roarLevel = 0.35f;
    return renderCrowd(crowd, 0x0460);
}

}  // namespace audiogen
