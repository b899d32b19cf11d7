// The synthesizer pieces whose faults would not be heard in a quick listen: determinism,
// envelope levels, filter responses, loop wrap-around and the WAV format.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>

#include "tests/content_audio/wav_file.h"
#include "tools/audio/synth/synth.h"

namespace {

using namespace synth;

TEST(SynthNoise, SameSeedRepeatsAndSeedsDiffer) {
    WhiteNoise a(42);
    WhiteNoise b(42);
    WhiteNoise c(43);
    int differing = 0;
    double sum = 0.0;
    double sumSquares = 0.0;
    // With this many draws the standard error of the mean is about 0.0013, so a tolerance of 0.01
    // leaves wide room. The seeds are fixed, so the outcome does not vary between runs.
    constexpr int kCount = 200000;
    for (int i = 0; i < kCount; ++i) {
        const float x = a.next();
        ASSERT_EQ(x, b.next()) << "at " << i;
        // Adds 1 when the streams differ. c is advanced on every pass, which keeps it in step with
        // a.
        differing += x != c.next();
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
        sum += x;
        sumSquares += static_cast<double>(x) * x;
    }
    // Independent streams may still coincide now and then, so 1 percent of equal draws is
    // tolerated.
    EXPECT_GT(differing, kCount * 99 / 100);
    // Uniform on [-1, 1): mean 0, variance 1/3.
    EXPECT_NEAR(sum / kCount, 0.0, 0.01);
    EXPECT_NEAR(sumSquares / kCount, 1.0 / 3.0, 0.01);

    // Child seeds must differ from each other and from the parent stream.
    EXPECT_NE(deriveSeed(7, 0), deriveSeed(7, 1));
    EXPECT_NE(deriveSeed(7, 0), deriveSeed(8, 0));
}

TEST(SynthEnvelope, ReachesEachLevelOnTimeAndReleasesToZero) {
    const AdsrSettings settings{0.01f, 0.02f, 0.5f, 0.03f};
    // At 44100 frames a second the three stages last about 441, 882 and 1323 frames.
    const std::size_t attack = framesFor(0.01);
    const std::size_t decay = framesFor(0.02);
    const std::size_t release = framesFor(0.03);
    Adsr env(settings);
    env.gateOn();
    std::vector<float> levels;
    // The extra 100 frames run into the sustain stage, so the last level shows whether it holds.
    // Since the first value is the starting level, index attack is the value after that many
    // steps.
    for (std::size_t i = 0; i < attack + decay + 100; ++i) levels.push_back(env.next());
    EXPECT_EQ(levels[0], 0.0f) << "a note starts from silence";
    EXPECT_FLOAT_EQ(levels[attack], 1.0f) << "peak at the end of the attack";
    EXPECT_FLOAT_EQ(levels[attack + decay], 0.5f) << "sustain at the end of the decay";
    EXPECT_FLOAT_EQ(levels.back(), 0.5f) << "holds while the gate is on";
    for (std::size_t i = 1; i < levels.size(); ++i) {
        // The attack is the steepest part, rising by 1/441 a frame, while the decay drops only 0.5
        // over 882 frames. Any larger step would be an audible click, and 1e-4 allows for
        // rounding.
        ASSERT_LE(std::fabs(levels[i] - levels[i - 1]), 1.0f / static_cast<float>(attack) + 1e-4f)
            << "jump at " << i;
    }

    env.gateOff();
    float previous = env.level();
    // Uses up exactly the release time, so the next value after the loop must be exactly zero and
    // the envelope idle.
    for (std::size_t i = 0; i < release; ++i) {
        const float level = env.next();
        ASSERT_LE(level, previous + 1e-6f) << "release rises at " << i;
        previous = level;
    }
    EXPECT_EQ(env.next(), 0.0f);
    EXPECT_TRUE(env.isIdle());
    EXPECT_EQ(env.releaseFrames(), release);

    // Retriggering mid-release continues from the current level instead of dropping to zero.
    Adsr again(settings);
    again.gateOn();
    for (std::size_t i = 0; i < attack + decay + 10; ++i) again.next();
    again.gateOff();
    for (std::size_t i = 0; i < release / 2; ++i) again.next();
    // level() is read without advancing the envelope. The first next() after the new gateOn() must
    // return this same value, because next() gives the current level before moving on.
    const float before = again.level();
    again.gateOn();
    EXPECT_NEAR(again.next(), before, 1e-6f);
}

// Steady-state gain of a filter for a sine at hz.
double gainAt(FilterMode mode, float cutoff, double hz) {
    // A Q of 0.7071 gives the flattest pass band, and a gain of about 0.707 at the cutoff for
    // low-pass and high-pass.
    Biquad filter(mode, cutoff, 0.7071f);
    Oscillator osc(Waveform::Sine);
    osc.setFrequency(hz);
    double in = 0.0;
    double out = 0.0;
    for (int i = 0; i < kSampleRate; ++i) {
        const float x = osc.next();
        const float y = filter.process(x);
        // The second half second holds a whole number of cycles for the frequencies used here, for
        // example 50 at 100 Hz. Input and output are summed over the same samples, so the count
        // cancels in the ratio.
        if (i >= kSampleRate / 2) {  // past the transient
            in += static_cast<double>(x) * x;
            out += static_cast<double>(y) * y;
        }
    }
    return std::sqrt(out / in);
}

TEST(SynthFilter, PassesAndStopsTheRightBands) {
    struct Case {
        FilterMode mode;
        double hz;
        double minGain;
        double maxGain;
    };
    // The cutoff is 1000 Hz and the other probes lie a decade away. There a second-order low-pass
    // or high-pass falls to about 0.01, but a band-pass at this Q only to about 0.14 at 100 Hz,
    // hence its looser limit of 0.15.
    const Case cases[] = {
        {FilterMode::LowPass, 100.0, 0.98, 1.02},   {FilterMode::LowPass, 1000.0, 0.68, 0.73},
        {FilterMode::LowPass, 10000.0, 0.0, 0.02},  {FilterMode::HighPass, 100.0, 0.0, 0.02},
        {FilterMode::HighPass, 1000.0, 0.68, 0.73}, {FilterMode::HighPass, 10000.0, 0.98, 1.02},
        {FilterMode::BandPass, 1000.0, 0.98, 1.02}, {FilterMode::BandPass, 100.0, 0.0, 0.15},
        {FilterMode::BandPass, 10000.0, 0.0, 0.15},
    };
    for (const Case& c : cases) {
        const double gain = gainAt(c.mode, 1000.0f, c.hz);
        EXPECT_GE(gain, c.minGain) << static_cast<int>(c.mode) << " at " << c.hz << " Hz";
        EXPECT_LE(gain, c.maxGain) << static_cast<int>(c.mode) << " at " << c.hz << " Hz";
    }
}

TEST(SynthOscillator, EveryWaveformHasItsPitchAndRange) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
        Oscillator osc(w);
        // 441 Hz makes a period of exactly 100 samples, so one second holds 441 cycles.
        osc.setFrequency(441.0);
        int upward = 0;
        float previous = osc.next();
        float peak = std::fabs(previous);
        double sum = previous;
        for (int i = 1; i < kSampleRate; ++i) {
            const float x = osc.next();
            // Counts rising zero crossings, one for each period. The tolerance of 1 in the check
            // covers a crossing that falls on the edge of the run.
            upward += previous < 0.0f && x >= 0.0f;
            peak = std::max(peak, std::fabs(x));
            sum += x;
            previous = x;
        }
        EXPECT_NEAR(upward, 441, 1) << static_cast<int>(w);
        EXPECT_GT(peak, 0.9f) << static_cast<int>(w);
        // A waveform may overshoot 1 a little, but not by 15 percent.
        EXPECT_LT(peak, 1.15f) << static_cast<int>(w);
        // A mean away from zero would be a constant offset, which wastes headroom and clicks when
        // a note starts or stops.
        EXPECT_NEAR(sum / kSampleRate, 0.0, 0.01) << static_cast<int>(w);
    }
}

TEST(SynthLoop, NotesAndEffectTailsPastTheEndContinueAtTheStart) {
    // One beat at 60 BPM is one second. A half-second note a quarter-second before the end
    // must sound for its last quarter-second at the loop's start, with nothing lost.
    Sequencer song(60.0, 1, 1);
    Track track;
    // The instrument returns a constant 1.0 for the length of the note, so each output sample
    // simply tells how much of the note sounds there.
    track.instrument = [](const NoteRequest& note) { return Samples(framesFor(note.seconds), 1.0f); };
    track.notes = {{0.75, 0.5, 60, 1.0f}};
    // Panned fully left, the note reaches the left channel at full gain, so the levels below can
    // be compared with 1.
    track.pan = -1.0f;
    song.addTrack(track);
    const LoopBuses buses = song.render();
    const Samples& left = buses.dry.left;
    ASSERT_EQ(left.size(), static_cast<std::size_t>(kSampleRate));
    const std::size_t quarter = framesFor(0.25);
    EXPECT_NEAR(left[0], 1.0f, 1e-6f);
    EXPECT_NEAR(left[quarter - 1], 1.0f, 1e-6f);
    // The note covers 0.75 to 1.25 seconds of a one-second loop, which leaves silence from 0.25 to
    // 0.75. This check and the next pin both edges of that gap to the frame.
    EXPECT_EQ(left[quarter], 0.0f);
    EXPECT_EQ(left[left.size() - quarter - 1], 0.0f);
    EXPECT_NEAR(left[left.size() - quarter], 1.0f, 1e-6f);
    EXPECT_NEAR(left.back(), 1.0f, 1e-6f);
    double total = 0.0;
    for (float s : left) total += s;
    // The sum equals the note's length in frames, so no sample was dropped at the join and none
    // was added twice.
    EXPECT_NEAR(total, static_cast<double>(framesFor(0.5)), 1e-3);

    // A looped effect gives the periodic steady state: the same as running it over many
    // repeats of the loop, so its tail at the start matches the loop's end.
    Stereo loop{Samples(framesFor(3.0), 0.0f), Samples(framesFor(3.0), 0.0f)};
    loop.left[loop.left.size() - 200] = 1.0f;
    Reverb looped(0.3f, 0.5f);
    const Stereo wet = processLooped(loop, looped);
    // A second reverb with the same settings is needed because the first one already carries state
    // from the looped run.
    Reverb reference(0.3f, 0.5f);
    // Copied from wet only to get the right size, since every pass below overwrites it.
    Stereo steady = wet;
    // The reference keeps its state from pass to pass, so the values left in steady come from the
    // fourth repeat, when 9 seconds of earlier loops have fed the tail.
    for (int pass = 0; pass < 4; ++pass) {
        for (std::size_t i = 0; i < loop.left.size(); ++i) {
            reference.process(loop.left[i], loop.right[i], steady.left[i], steady.right[i]);
        }
    }
    // The impulse sits 200 frames before the end and the shortest comb is over 1,000 frames:
    // its first echoes can only appear near the start.
    const Samples head(wet.left.begin(), wet.left.begin() + 5000);
    // Without this check, a reverb that gave no output at all would still match the reference
    // below.
    EXPECT_GT(peakOf(head), 1e-3f) << "the tail did not wrap to the start";
    for (std::size_t i = 0; i < wet.left.size(); ++i) {
        ASSERT_NEAR(wet.left[i], steady.left[i], 1e-6f) << "at " << i;
        ASSERT_NEAR(wet.right[i], steady.right[i], 1e-6f) << "at " << i;
    }
}

TEST(SynthWav, WritesSixteenBitPcmThatReadsBack) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "synth_wav_test";
    std::filesystem::create_directories(dir);
    const Stereo stereo{{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -2.0f},
                        {0.25f, -0.25f, 0.0f, 0.0f, 0.0f, 0.0f, NAN}};
    // writeWav returns an empty optional on success and a value on failure, so has_value() means
    // an error here.
    ASSERT_FALSE(writeWav(dir / "stereo.wav", stereo).has_value());
    std::string error;
    const std::optional<WavFile> wav = readWav(dir / "stereo.wav", error);
    ASSERT_TRUE(wav.has_value()) << error;
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->sampleRate, 44100);
    EXPECT_EQ(wav->bitsPerSample, 16);
    // Over-range input is clamped symmetrically and NaN is written as silence.
    EXPECT_EQ(wav->samples[0], (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767}));
    // The channels hold different data, so swapped or badly interleaved samples would show. 0.25
    // of full scale is just under 8192 and rounds to it.
    EXPECT_EQ(wav->samples[1], (std::vector<std::int16_t>{8192, -8192, 0, 0, 0, 0, 0}));

    // A path that cannot be written is an error, not a silent success.
    EXPECT_TRUE(writeWav(dir / "missing" / "folder" / "x.wav", Samples{0.0f}).has_value());
    std::filesystem::remove_all(dir);
}

TEST(SynthNotation, ParsesNotesRestsAndAccentsAndRejectsTypos) {
    EXPECT_EQ(parseNoteName("C4"), 60);
    EXPECT_EQ(parseNoteName("A4"), 69);
    EXPECT_EQ(parseNoteName("F#3"), 54);
    // C5 is 72 and B lies 11 semitones above it, so the flat brings 83 down to 82.
    EXPECT_EQ(parseNoteName("Bb5"), 82);
    // In turn: an unknown letter, a missing octave, a sharp without an octave, a lower-case
    // letter, a second digit and an unknown accidental.
    for (const char* bad : {"H4", "C", "C#", "c4", "C44", "Cx4"}) EXPECT_FALSE(parseNoteName(bad)) << bad;
    EXPECT_NEAR(midiToHz(69), 440.0, 1e-9);
    // 57 is 12 semitones below 69, and an octave down halves the frequency.
    EXPECT_NEAR(midiToHz(57), 220.0, 1e-9);

    // The number after the colon is a length in steps, here of 0.25 beat. C4 starts at beat 8.0
    // and lasts 0.5, then the rest takes another 0.5 without producing a note, so E4 starts at
    // 9.0. The exclamation mark raises its velocity.
    const std::vector<Note> notes = phrase("C4:2 -:2 E4:4!", 8.0, 0.25, 0.5f);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_DOUBLE_EQ(notes[0].beat, 8.0);
    EXPECT_EQ(notes[0].midi, 60);
    EXPECT_DOUBLE_EQ(notes[1].beat, 9.0);
    EXPECT_EQ(notes[1].midi, 64);
    EXPECT_GT(notes[1].velocity, notes[0].velocity);
    // The length counts rests as well: (2 + 2 + 4) * 0.25 = 2.0 beats.
    EXPECT_DOUBLE_EQ(phraseBeats("C4:2 -:2 E4:4!", 0.25), 2.0);

    const std::vector<Note> drums = hits("X.x.|o...", 0.0, 0.5);
    ASSERT_EQ(drums.size(), 3u);
    // The bar line takes no time: the third hit is at step 4, so 4 * 0.5 = 2.0. Counting the bar
    // would give 2.5.
    EXPECT_DOUBLE_EQ(drums[2].beat, 2.0);

    // A missing length, a zero length, an unknown note and an unknown drum sign all throw, whereas
    // parseNoteName reports a bad name through its result.
    EXPECT_THROW(phrase("C4", 0.0, 0.25), std::invalid_argument);
    EXPECT_THROW(phrase("C4:0", 0.0, 0.25), std::invalid_argument);
    EXPECT_THROW(phrase("Q4:2", 0.0, 0.25), std::invalid_argument);
    EXPECT_THROW(hits("x?x", 0.0, 0.25), std::invalid_argument);
}

}  // namespace
