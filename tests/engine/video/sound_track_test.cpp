// The sound of match videos: the mixer lays voices at their moments, the encoder's AAC track
// comes back with the tone that went in, and the recorder keeps what played and from which file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/video/video.h"
#include "test_clips.h"

namespace {

namespace fs = std::filesystem;
using eng::video::SoundMixer;
using eng::video::StereoSamples;

// Runs sound through three paths: constant voices through SoundMixer, a generated tone through
// VideoEncoder and back through decodeSound, and a generated WAV through SoundTrackRecorder.
// Samples are interleaved left and right, so a buffer holds twice as many values as frames. In the
// mixer tests mixTo() moves the position forward and each play, stop, pause or volume call acts
// from the position reached, so the order of the calls is the timeline being tested.
std::shared_ptr<const StereoSamples> constant(float value, std::size_t frames) {
    return std::make_shared<const StereoSamples>(frames * 2, value);
}

float leftAt(const StereoSamples& s, std::size_t frame) {
    return s[frame * 2];
}

TEST(SoundMixer, VoicesSoundFromTheirMomentUntilTheyEndOrStop) {
    SoundMixer mixer(1000);
    mixer.mixTo(10);
    mixer.play(1, constant(0.25f, 20), 1, false);  // 10..30
    mixer.mixTo(15);
    // The four frames run out after frame 18, so frame 19 has this voice only if it loops. It adds
    // 0.5 * 0.5 = 0.25 to the 0.25 of voice 1, which gives the 0.5 expected at frames 15 and 19.
    mixer.play(2, constant(0.5f, 4), 0.5f, true);  // 15.., looping at a quarter
    mixer.mixTo(20);
    mixer.stop(2);
    mixer.mixTo(25);
    // Voice 1 has samples up to frame 30, so the silence wanted at frame 25 comes from the volume
    // alone; frame 35 is past its end as well.
    mixer.setVolume(1, 0);
    mixer.mixTo(40);
    const StereoSamples& out = mixer.mixed();
    ASSERT_EQ(out.size(), 80u);
    struct Want {
        std::size_t frame;
        float value;
    };
    for (const Want& w : {Want{0, 0}, Want{9, 0}, Want{10, 0.25f}, Want{15, 0.5f}, Want{19, 0.5f},
                          Want{20, 0.25f}, Want{24, 0.25f}, Want{25, 0}, Want{35, 0}})
        EXPECT_FLOAT_EQ(leftAt(out, w.frame), w.value) << "frame " << w.frame;
    EXPECT_EQ(mixer.position(), 40);
}

TEST(SoundMixer, LoudVoicesTogetherAreHeldAtFullScale) {
    SoundMixer mixer(1000);
    mixer.play(1, constant(0.8f, 10), 1, false);
    mixer.play(2, constant(0.8f, 10), 1, false);
    // Paused before anything is mixed, so frame 0 holds 0.8 from voice 1 and not a sum cut to 1.0.
    mixer.pause(2, true);
    mixer.mixTo(2);
    mixer.pause(2, false);
    mixer.play(3, constant(-0.9f, 10), 1, false);
    mixer.play(4, constant(-0.9f, 10), 1, false);
    mixer.mixTo(4);
    EXPECT_FLOAT_EQ(leftAt(mixer.mixed(), 0), 0.8f) << "a paused voice is silent";
    // The limit belongs on the finished sum: 0.8 + 0.8 - 0.9 - 0.9 = -0.2, while cutting 1.6 to
    // 1.0 on the way would end at -0.8.
    EXPECT_NEAR(leftAt(mixer.mixed(), 3), -0.2f, 1e-6);
    // Without the two negative voices the sum is 1.6, which must come out as 1.0.
    mixer.stop(3);
    mixer.stop(4);
    mixer.mixTo(6);
    EXPECT_FLOAT_EQ(leftAt(mixer.mixed(), 5), 1.0f);
}

// A 1 s tone at 440 Hz beside ten frames: decoded back, it is as long as it went in and as loud.
TEST(SoundTrack, TheEncodersAacTrackComesBackWithItsTone) {
    if (video_test::encoderName() != "libx264") GTEST_SKIP() << "no libx264 in this FFmpeg";
    eng::setLogLevel(eng::LogLevel::Error);
    video_test::TempFolder folder;
    const fs::path path = folder / "tone.mp4";
    constexpr int kRate = 48'000;
    StereoSamples tone(kRate * 2);
    for (int i = 0; i < kRate; ++i)
        tone[2 * i] = tone[2 * i + 1] =
            0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * i / kRate));
    {
        // The block ends the encoder's life before the file is read back below.
        auto encoder =
            eng::video::VideoEncoder::create(path, {.size = {64, 64}, .frameRate = 10, .audioRate = kRate});
        ASSERT_TRUE(encoder) << encoder.error().message;
        for (int i = 0; i < 10; ++i) ASSERT_TRUE((*encoder)->addFrame(eng::Image(64, 64, {10, 20, 30, 255})));
        // In uneven pieces, as a mixer hands them over.
        for (std::size_t at = 0; at < tone.size();) {
            // An even count keeps each left sample with its right one: 96000 samples go in as 61
            // pieces of 1554 and a last one of 1206.
            const std::size_t n = std::min<std::size_t>(tone.size() - at, 2 * 777);
            ASSERT_TRUE((*encoder)->addAudio(std::span(tone).subspan(at, n)));
            at += n;
        }
        // The refusal must not spoil the encoder, since finish() still has to succeed after it.
        EXPECT_FALSE((*encoder)->addAudio(std::span(tone).subspan(0, 3))) << "half a pair";
        ASSERT_TRUE((*encoder)->finish());
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto back = eng::video::decodeSound(std::as_bytes(std::span(bytes)), kRate, "tone.mp4");
    ASSERT_TRUE(back) << back.error().message;
    // AAC works in blocks, commonly 1024 frames or about 0.021 s at 48 kHz, so the length may
    // differ a little from 1 s.
    EXPECT_NEAR(static_cast<double>(back->size()) / 2 / kRate, 1.0, 0.03);
    double sum = 0;
    // Samples 24000 to 72000 are the stretch from 0.25 s to 0.75 s, clear of the codec's edges.
    // They are 48000 values over both channels, hence the division by kRate; a sine of amplitude
    // 0.5 has a root mean square of about 0.354.
    for (std::size_t i = kRate / 4 * 2; i < kRate / 4 * 6; ++i) sum += double((*back)[i]) * (*back)[i];
    EXPECT_NEAR(std::sqrt(sum / (kRate)), 0.5 / std::sqrt(2.0), 0.02);

    auto silent = eng::video::VideoEncoder::create(folder / "silent.mp4", {.size = {64, 64}});
    ASSERT_TRUE(silent);
    EXPECT_FALSE((*silent)->addAudio(std::span(tone).subspan(0, 2))) << "a video without a sound track";
    EXPECT_FALSE(eng::video::decodeSound(std::as_bytes(std::span(bytes)).subspan(0, 100), kRate, "cut"));
    const char text[] = "not a sound at all";
    EXPECT_FALSE(eng::video::decodeSound(std::as_bytes(std::span(text)), kRate, "text"));
}

// A minimal 8-bit mono WAV of `frames` samples at 8 kHz.
std::vector<std::byte> wav(std::size_t frames) {
    // Unsigned 8-bit samples rest at 128, so the clip is silent.
    std::vector<std::byte> out(44 + frames, std::byte{128});
    auto put = [&](std::size_t at, const char* text) { std::memcpy(out.data() + at, text, 4); };
    // Copies the number in the machine's own byte order, which matches the WAV header on
    // little-endian machines.
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(out.data() + at, &v, 4); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(out.data() + at, &v, 2); };
    put(0, "RIFF");
    // The size leaves out the first 8 bytes: 44 + frames - 8.
    put32(4, static_cast<std::uint32_t>(36 + frames));
    put(8, "WAVE");
    put(12, "fmt ");
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 8000);
    put32(28, 8000);
    put16(32, 1);
    put16(34, 8);
    put(36, "data");
    put32(40, static_cast<std::uint32_t>(frames));
    return out;
}

TEST(SoundTrackRecorder, KeepsEachPlayWithItsFileAndTick) {
    eng::Clock clock;
    eng::SoundTrackRecorder recorder(clock);
    const std::vector<std::byte> file = wav(8000);
    auto clip = recorder.decodeClip(file, "one");
    ASSERT_TRUE(clip) << clip.error().message;
    EXPECT_DOUBLE_EQ((*clip)->length(), 1.0);
    ASSERT_TRUE(eng::SoundTrackRecorder::fileOf(**clip));
    EXPECT_EQ(*eng::SoundTrackRecorder::fileOf(**clip), file);
    // Two ticks begin before the play, so its event must carry tick 2.
    clock.beginTick();
    clock.beginTick();
    const eng::VoiceId voice = recorder.play(**clip, 0.5f, false);
    recorder.setVolume(voice, 0.25f);
    const auto& changes = recorder.changes();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].event.kind, eng::AudioEvent::Kind::Play);
    EXPECT_EQ(changes[0].event.tick, 2u);
    EXPECT_EQ(changes[0].file, eng::SoundTrackRecorder::fileOf(**clip));
    EXPECT_EQ(changes[1].event.kind, eng::AudioEvent::Kind::Volume);
    EXPECT_FALSE(changes[1].file);
    // The kept bytes must decode on their own: 8000 frames at 8 kHz become about 48000 at 48 kHz,
    // give or take 50 for the resampling.
    auto sound = eng::video::decodeSound(*changes[0].file, 48'000, "one");
    ASSERT_TRUE(sound) << sound.error().message;
    EXPECT_NEAR(static_cast<double>(sound->size()) / 2, 48'000, 50);
}

}  // namespace
