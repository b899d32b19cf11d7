// AudioSource through the recording device: what plays, when, at what volume, and how stop,
// pause and resume land on every voice of a source.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"

namespace {

using eng::AudioEvent;
using eng::AudioSource;
using Kind = eng::AudioEvent::Kind;

// Expected times are written as a number of ticks times this length, so they follow the clock's
// own step.
constexpr double kTick = eng::Clock::kTickSeconds;

// Gives each test a world whose audio goes to a recording device, plus one source on an object
// named "player". The device runs on the world's clock, so clips only advance when a test runs
// ticks.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto device = std::make_unique<eng::RecordingAudioDevice>(world.clock());
        // The pointer is taken before the move empties the unique_ptr. The audio system owns the
        // device from then on, so rec is valid only as long as the world.
        rec = device.get();
        world.addSystem<eng::AudioSystem>(world, std::move(device));
        source = world.createObject("player")->addComponent<AudioSource>();
    }

    // Reduces the log to the kinds of its events, for tests that check order alone.
    std::vector<Kind> kinds() const {
        std::vector<Kind> out;
        for (const AudioEvent& e : rec->events()) out.push_back(e.kind);
        return out;
    }

    eng::World world;
    eng::RecordingAudioDevice* rec = nullptr;
    AudioSource* source = nullptr;
    // At 10 s this clip outlasts the ticks a test runs without looping it, so it stops only when
    // told to. The other clip lasts 0.5 s, which is 30 ticks, and can end by itself.
    eng::ClipRef music = eng::AudioClip::silent("music", 10.0);
    eng::ClipRef hit = eng::AudioClip::silent("hit", 0.5);
};

TEST_F(AudioSourceTest, PlayRecordsClipVolumeLoopAndTimeAndRestartsFromTheStart) {
    world.runTicks(3);
    source->setClip(music);
    source->setVolume(0.6f);
    source->setLoop(true);
    source->play();

    ASSERT_EQ(rec->events().size(), 1u);
    // A copy, because the second play() adds to the log and this voice is compared again after
    // that.
    const AudioEvent first = rec->events()[0];
    EXPECT_EQ(first.kind, Kind::Play);
    EXPECT_EQ(first.clip, "music");
    EXPECT_FLOAT_EQ(first.volume, 0.6f);
    EXPECT_TRUE(first.loop);
    EXPECT_EQ(first.tick, 3u);
    EXPECT_DOUBLE_EQ(first.time, 3 * kTick);
    EXPECT_TRUE(source->isPlaying());

    world.runTicks(60);
    source->play();  // again: the first voice stops, a new one starts at 0
    ASSERT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop, Kind::Play}));
    EXPECT_EQ(rec->events()[1].voice, first.voice);
    EXPECT_NE(rec->events()[2].voice, first.voice);
    EXPECT_EQ(rec->events()[2].tick, 63u);
    EXPECT_DOUBLE_EQ(rec->position(rec->events()[2].voice), 0.0);
    EXPECT_EQ(rec->activeVoiceCount(), 1);
}

TEST_F(AudioSourceTest, ClipsEndAfterTheirLengthOnUnscaledTimeAndLoopsDoNot) {
    world.clock().setTimeScale(0);  // a paused match does not pause sound by itself
    source->setClip(hit);
    source->play();
    // A second source loops the same clip from the same tick, so the loop flag is the only
    // difference between the two.
    auto* music_player = world.createObject("music")->addComponent<AudioSource>();
    music_player->setClip(hit);
    music_player->setLoop(true);
    music_player->play();

    world.runTicks(27);  // 0.45 s
    EXPECT_TRUE(source->isPlaying());
    world.runTicks(6);  // 0.55 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());

    world.runTicks(300);
    EXPECT_TRUE(music_player->isPlaying());
    // The looping source played last, so its voice is the last entry for this clip.
    const auto loopVoice = rec->playsOf("hit").back().voice;
    // 27 + 6 + 300 = 333 ticks, or 5.55 s. A looping voice's position keeps growing and does not
    // wrap at the clip's 0.5 s.
    EXPECT_NEAR(rec->position(loopVoice), 333 * kTick, 1e-9);
    EXPECT_EQ(rec->activeVoiceCount(), 1);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFollowTheSourceVolume) {
    source->setClip(music);
    source->setVolume(0.8f);
    source->play();
    world.runTicks(6);  // 0.1 s
    source->playOneShot(hit, 0.5f);
    world.runTicks(12);  // 0.3 s
    source->playOneShot(hit);

    ASSERT_EQ(rec->activeVoiceCount(), 3);
    const auto plays = rec->playsOf("hit");
    ASSERT_EQ(plays.size(), 2u);
    // A one-shot plays at the source volume times its own scale: 0.8 * 0.5 = 0.4. The second call
    // gives no scale and plays at 0.8.
    EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.8f);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_EQ(plays[0].tick, 6u);
    EXPECT_EQ(plays[1].tick, 18u);

    // Volume and mute reach every voice still playing, and mute keeps volume().
    rec->clearEvents();
    source->setVolume(0.5f);
    source->setMute(true);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    std::vector<float> volumes;
    for (const AudioEvent& e : rec->events()) {
        EXPECT_EQ(e.kind, Kind::Volume);
        volumes.push_back(e.volume);
    }
    // Each change writes one event per voice, in the order the voices started. The new volume
    // gives 0.5 for the clip, 0.5 * 0.5 = 0.25 for the first one-shot and 0.5 for the second; mute
    // then sends three zeros.
    EXPECT_EQ(volumes, (std::vector<float>{0.5f, 0.25f, 0.5f, 0, 0, 0}));
    source->setMute(false);
    // Unmuting brings back the one-shot's own scale as well, not just the source volume.
    EXPECT_FLOAT_EQ(rec->volume(plays[0].voice), 0.25f);

    // The first one-shot ends on its own; the clip and the second one-shot go on.
    world.runTicks(18);  // first one-shot at 0.6 s
    // The first one-shot ran from tick 6 to tick 36, exactly its 30 ticks, so a voice is over once
    // it reaches its full length. The second started at tick 18 and has 12 ticks left.
    EXPECT_FALSE(rec->isActive(plays[0].voice));
    EXPECT_TRUE(rec->isActive(plays[1].voice));
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopPauseAndResumeAreRecordedInOrderWithTheirTicks) {
    source->setClip(music);
    source->play();  // tick 0
    world.runTicks(10);
    // Started before the pause, so that pause, resume and stop each have two voices to act on.
    source->playOneShot(hit);
    source->pause();  // tick 10
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    world.runTicks(10);
    source->pause();   // already paused: nothing new
    source->resume();  // tick 20
    world.runTicks(5);
    const auto mainVoice = rec->playsOf("music")[0].voice;
    // The voice ran 10 ticks before the pause and 5 after it, although the clock stands at 25.
    EXPECT_NEAR(rec->position(mainVoice), 15 * kTick, 1e-9);  // paused time does not count
    source->stop();                                           // tick 25
    source->resume();                                         // stopped: nothing to resume

    std::vector<std::pair<Kind, std::uint64_t>> got;
    for (const AudioEvent& e : rec->events()) got.emplace_back(e.kind, e.tick);
    // Pause, resume and stop appear twice, once per voice. The repeated pause() and the resume()
    // after stop() add nothing. The one-shot has played only 5 of its 30 ticks by tick 25, so it
    // is still there to be stopped.
    const std::vector<std::pair<Kind, std::uint64_t>> want{
        {Kind::Play, 0},    {Kind::Play, 10},   {Kind::Pause, 10}, {Kind::Pause, 10},
        {Kind::Resume, 20}, {Kind::Resume, 20}, {Kind::Stop, 25},  {Kind::Stop, 25}};
    EXPECT_EQ(got, want);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
    EXPECT_EQ(rec->activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, AnInactiveSourceFallsSilentAndIgnoresPlay) {
    source->setClip(music);
    source->setLoop(true);
    source->play();
    source->playOneShot(hit);
    source->object().setActive(false);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::Play, Kind::Stop, Kind::Stop}));
    source->play();
    source->playOneShot(hit);
    // Still the four events from before: an inactive source starts no voice and logs nothing.
    EXPECT_EQ(rec->events().size(), 4u);

    // A new clip stops what play() started; destroying the object stops the rest.
    source->object().setActive(true);
    source->play();
    source->setClip(hit);
    EXPECT_EQ(rec->events().back().kind, Kind::Stop);
    source->play();
    world.destroy(&source->object());
    // destroy() only marks the object, and the tick carries the destruction out, so the checks
    // come after it.
    world.tick();
    EXPECT_EQ(rec->events().back().kind, Kind::Stop);
    EXPECT_EQ(rec->activeVoiceCount(), 0);
}

TEST(AudioSystemDefault, ASourceInAWorldWithoutAudioGetsTheSilentDevice) {
    eng::World world;
    auto* source = world.createObject("player")->addComponent<AudioSource>();
    source->setClip(eng::AudioClip::silent("beep", 0.1));
    source->play();
    // The test adds no audio system itself; using the source has brought one into the world.
    ASSERT_NE(world.system<eng::AudioSystem>(), nullptr);
    EXPECT_EQ(world.system<eng::AudioSystem>()->device().kind(), "silent");
    EXPECT_TRUE(source->isPlaying());
    // 7 ticks are about 0.117 s, just past the clip's 0.1 s.
    world.runTicks(7);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
