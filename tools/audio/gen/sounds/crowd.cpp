/*
 * Builds a crowd reaction by summing many synthetic shouters, a band of filtered noise and random
 * claps. Voices and roar are laid down over the clip first and then multiplied by one shared swell
 * curve, which makes separate sources act as a single crowd. Claps come after that step and follow
 * the curve through their density instead of their level. Every random choice grows from the
 * caller's seed through derived seeds, so changing one layer leaves the random streams of the
 * others alone.
 */
#include "tools/audio/gen/sounds/crowd.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/audio/synth/filter.h"
#include "tools/audio/synth/mix.h"
#include "tools/audio/synth/noise.h"
#include "tools/audio/synth/oscillator.h"
#include "tools/audio/synth/random.h"

namespace audiogen {

using namespace synth;

namespace {

// Samples between updates of envelope and pitch, which spares the exp and sin calls on the samples
// between.
constexpr std::size_t kControlBlock = 16;

// Smooth 0 -> 1 -> murmur curve shared by the whole crowd.
float swellAt(const CrowdSettings& s, double t) {
    // A rise of zero seconds skips this branch, so the division cannot hit zero. Halfway up, u =
    // 0.5 gives 0.25 * 2 = 0.5, and the slope is flat at both ends.
    if (t < s.riseSeconds) {
        const double u = t / s.riseSeconds;
        return static_cast<float>(u * u * (3.0 - 2.0 * u));
    }
    t -= s.riseSeconds;
    if (t < s.holdSeconds) return 1.0f;
    t -= s.holdSeconds;
    // After fallSeconds the exponential is down to about 0.05, so with a murmur of 0.15 the level
    // is 0.15 + 0.85 * 0.05, about 0.19. fallSeconds must be above zero.
    const double fall = std::exp(-3.0 * t / s.fallSeconds);
    return static_cast<float>(s.murmurLevel + (1.0 - s.murmurLevel) * fall);
}

// One shouter: a buzzy, breathy source through three vowel formants, with its own timing,
// pitch and wandering intonation.
void addVoice(Samples& out, const CrowdSettings& s, std::uint64_t seed) {
    Random random(seed);
    // Interpolates by ratio, so voices spread evenly in musical pitch and not in Hz: a draw of 0.5
    // between 150 and 430 Hz gives about 254 Hz, not 290.
    const double baseHz = s.lowHz * std::pow(s.highHz / s.lowHz, random.nextFloat());
    const double onset = random.range(0.0f, static_cast<float>(s.riseSeconds) * 0.9f);
    const double attack = random.range(0.08f, 0.25f);
    // Measured from the start of the clip, whereas t in the loop runs from this voice's onset;
    // hence release - onset below.
    const double release = s.riseSeconds + s.holdSeconds + random.range(-0.3f, 0.9f);
    const double releaseTime = random.range(0.4f, 1.4f);
    const float level = random.range(0.45f, 1.0f);
    const float formantScale = random.range(0.9f, 1.18f);  // bigger or smaller throats

    Oscillator source(Waveform::Saw, random.nextFloat());
    WhiteNoise breath(deriveSeed(seed, 1));
    Biquad f1(FilterMode::BandPass, s.vowel.f1 * formantScale, 5.0f);
    Biquad f2(FilterMode::BandPass, s.vowel.f2 * formantScale, 7.0f);
    Biquad f3(FilterMode::BandPass, s.vowel.f3 * formantScale, 9.0f);

    double wander = 0.0;  // semitones, glides towards wanderTarget
    double wanderTarget = 0.0;
    std::size_t nextWander = 0;
    const double vibratoHz = random.range(4.5f, 6.5f);
    const double vibratoPhase = random.nextFloat();

    const std::size_t start = framesFor(onset);
    double env = 0.0;
    for (std::size_t i = start; i < out.size(); ++i) {
        if ((i - start) % kControlBlock == 0) {
            // Level and pitch move slowly next to the control rate: update them per block.
            const double t = secondsOf(i - start);
            env = std::min(1.0, t / attack);
            if (t > release - onset) env *= std::exp(-(t - (release - onset)) / releaseTime);
            // The envelope is zero on the first block, so without the time test the voice would
            // end before it began.
            if (env < 1e-4 && t > release) break;
            if (i >= nextWander) {
                wanderTarget = random.range(-1.2f, 1.2f);
                nextWander = i + framesFor(random.range(0.12f, 0.35f));
            }
            // Covers 2% of the remaining distance per block, so a new target bends the pitch
            // instead of making it jump.
            wander += (wanderTarget - wander) * 0.02;
            const double glide = s.glideSemitones * (1.0 - std::exp(-t / 0.35));
            const double vibrato = 0.25 * std::sin(2.0 * std::numbers::pi * (vibratoHz * t + vibratoPhase));
            source.setFrequency(baseHz * std::exp2((glide + wander + vibrato) / 12.0));
        }
        const float excitation = source.next() * 0.6f + breath.next() * 0.5f;
        // The formants filter the same excitation side by side. In series, each band would remove
        // most of what the others let through.
        const float voiced =
            f1.process(excitation) + 0.6f * f2.process(excitation) + 0.3f * f3.process(excitation);
        out[i] += voiced * static_cast<float>(env) * level;
    }
}

// Keeps noise between roughly 180 and 3200 Hz and adds a band around the first formant, so the
// roar shares the voices' vowel. It has no envelope of its own; renderCrowd applies the swell.
void addRoar(Samples& out, const CrowdSettings& s, std::uint64_t seed) {
    PinkNoise noise(seed);
    Biquad low(FilterMode::HighPass, 180.0f, 0.7f);
    Biquad high(FilterMode::LowPass, 3200.0f, 0.7f);
    Biquad vowel(FilterMode::BandPass, s.vowel.f1, 1.2f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float x = high.process(low.process(noise.next()));
        out[i] += (0.6f * x + 0.9f * vowel.process(x)) * s.roarLevel;
    }
}

void addClaps(Samples& out, const CrowdSettings& s, std::uint64_t seed) {
    if (s.clapsPerSecond <= 0.0f) return;
    Random random(seed);
    const double step = 0.005;
    for (double t = 0.0; t < s.seconds - 0.05; t += step) {
        // One trial per 5 ms slot: 40 claps per second at full swell gives a chance of 40 * 0.005
        // = 0.2.
        if (random.nextFloat() >= s.clapsPerSecond * swellAt(s, t) * step) continue;
        WhiteNoise noise(random.nextU32());
        Biquad band(FilterMode::BandPass, random.range(900.0f, 2200.0f), 1.5f);
        const float level = random.range(0.2f, 0.6f);
        Samples burst(framesFor(0.03));
        for (std::size_t i = 0; i < burst.size(); ++i) {
            burst[i] =
                band.process(noise.next()) * level * static_cast<float>(std::exp(-secondsOf(i) / 0.006));
        }
        mixInto(out, burst, framesFor(t));
    }
}

}  // namespace

Samples renderCrowd(const CrowdSettings& settings, std::uint64_t seed) {
    const std::size_t frames = framesFor(settings.seconds);
    Samples voices(frames, 0.0f);
    // Voices use derived indexes from 0 upwards, the roar 1000 and the claps 2000, so more than
    // 1000 voices would start reusing those seeds.
    for (int v = 0; v < settings.voices; ++v) addVoice(voices, settings, deriveSeed(seed, v));
    Samples out(frames, 0.0f);
    addRoar(out, settings, deriveSeed(seed, 1000));
    // Voices scale with 1/sqrt(n) so crowd size changes texture, not loudness.
    const float voiceGain = 2.2f / std::sqrt(static_cast<float>(std::max(1, settings.voices)));
    for (std::size_t i = 0; i < frames; ++i) {
        out[i] = (out[i] + voices[i] * voiceGain) * swellAt(settings, secondsOf(i));
    }
    addClaps(out, settings, deriveSeed(seed, 2000));
    // Mixing may lengthen its target, and the fade below counts back from the last of exactly
    // these frames.
    out.resize(frames);
    // The murmur dies away rather than stopping when the clip ends.
    const std::size_t fade = std::min(frames, framesFor(0.6));
    for (std::size_t i = 0; i < fade; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(fade);
        // Runs backwards from the final sample, which becomes zero. The fade is never longer than
        // the clip, so the unsigned index cannot wrap.
        out[frames - 1 - i] *= static_cast<float>(u * u);
    }
    return out;
}

}  // namespace audiogen
