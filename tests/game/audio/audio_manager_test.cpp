/*
 * Checks which clips the game's audio plays, at what volume, and what it stores about mutes.
 * AudioApp puts a recording device behind the audio system, fills the manager's sound and music
 * lists by hand with silent clips, and initialises the manager after the listener and data
 * managers. The tests then call the manager, or broadcast advertisement events to it, and read the
 * device's recorded plays, the music source or the stored preferences.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/audio.h"
#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/sdk/core/SListenerManager.h"
#include "support/TestApp.h"

namespace decider {
namespace {

using testing::TestApp;

struct AudioApp {
    TestApp app;
    eng::RecordingAudioDevice* device = nullptr;
    AudioManager* audio = nullptr;

    explicit AudioApp(const std::filesystem::path& folder) : app(folder) {
        auto dev = std::make_unique<eng::RecordingAudioDevice>(app.world->clock());
        // Taken before the move: the audio system then owns the device, and the tests still need
        // it to read what was played.
        device = dev.get();
        app.world->addSystem<eng::AudioSystem>(*app.world, std::move(dev));
        SListenerManager::Instance()->Init(false);
        DataManager::Instance()->Init(false);  // first run: stores int 1 for sound and music
        audio = AudioManager::Instance();
        // Sound_TimeOut is left out, and MissingEffectPlaysNothing relies on that.
        const SoundGame ids[] = {SoundGame::Sound_Button, SoundGame::Sound_Goal,   SoundGame::Sound_Goal_2,
                                 SoundGame::Sound_Goal_3, SoundGame::Sound_Goal_4, SoundGame::Sound_Goal_5};
        for (SoundGame id : ids)
            audio->sounds.push_back({id, eng::AudioClip::silent(SoundGameName(id), 0.5)});
        // Each track has its own volume, so a volume of 0.8, 0.6 or 0.4 also tells which track it
        // came from.
        audio->musics = {{"Kick-off", eng::AudioClip::silent("track0", 60), 0.8f},
                         {"Derby", eng::AudioClip::silent("track1", 60), 0.6f},
                         {"Extra time", eng::AudioClip::silent("track2", 60), 0.4f}};
        audio->Init(false);
        app.world->tick();  // before its first tick it joins the in-house bus
    }
    // Gives -1 when no float is stored under the key, so a stored 0 for muted cannot be mistaken
    // for nothing stored.
    float storedFloat(const char* key) { return app.store->preferences().getFloat(key, -1); }
};

TEST(AudioManager, GoalSoundsAreSpreadEvenly) {
    AudioApp a(testing::freshFolder("data"));
    // 1000 plays over five sounds make 200 each on average; 150 to 250 is accepted.
    for (int i = 0; i < 1000; ++i) a.audio->PlayGoalSound();
    for (const char* name : {"Sound_Goal", "Sound_Goal_2", "Sound_Goal_3", "Sound_Goal_4", "Sound_Goal_5"})
        EXPECT_NEAR(a.device->playsOf(name).size(), 200u, 50u) << name;
}

TEST(AudioManager, MutedMusicStaysQuietButAPreviewPlaysAtTrackVolume) {
    AudioApp a(testing::freshFolder("data"));
    a.audio->SwitchMusicState();
    EXPECT_TRUE(a.audio->IsMusicMuted());
    EXPECT_EQ(a.storedFloat("PLAY_PREF_MUSIC"), 0.0f);
    // Drops what start-up and the switch recorded, so the empty list below speaks for PlayMusic
    // alone.
    a.device->clearEvents();
    a.audio->PlayMusic();
    EXPECT_TRUE(a.device->events().empty());
    // Choosing a track by index also lifts the mute, as IsMusicMuted shows afterwards.
    a.audio->PlayMusicByIndex(0);
    ASSERT_EQ(a.device->playsOf("track0").size(), 1u);
    EXPECT_FLOAT_EQ(a.device->playsOf("track0")[0].volume, 0.8f);
    EXPECT_TRUE(a.device->playsOf("track0")[0].loop);
    EXPECT_FALSE(a.audio->IsMusicMuted());
    a.audio->SwitchMusicState();
    a.audio->SwitchMusicState();
    EXPECT_FLOAT_EQ(a.storedFloat("PLAY_PREF_MUSIC"), 0.8f) << "unmuting stores the current track volume";
}

TEST(AudioManager, ShuffleChoiceDrawsEveryTrack) {
    AudioApp a(testing::freshFolder("data"));
    std::map<std::string, int> seen;
    for (int i = 0; i < 60; ++i) {
        a.audio->PlayMusic();
        seen[a.audio->MusicdAudioSource->clip()->name()]++;
    }
    EXPECT_EQ(seen.size(), 3u);
    // The stored index is one ahead of the list position: 2 plays track1, while
    // PlayMusicByIndex(0) plays track0.
    DataManager::Instance()->SetMusicIndex(2);
    a.audio->PlayMusic();
    EXPECT_EQ(a.audio->MusicdAudioSource->clip()->name(), "track1");
}

TEST(AudioManager, AnAdvertisementLeavesTheStoredMutesAsTheyWere) {
    AudioApp a(testing::freshFolder("data"));
    // Makes the 0.6 track current; that is the volume expected after the advertisement.
    a.audio->PlayMusicByIndex(1);
    // Only sound is muted beforehand, so closing the advertisement has to bring back two different
    // states: sound muted, music audible.
    a.audio->MuteSound(true);
    auto* bus = SListenerManager::Instance();
    bus->Broadcast(SListenType::ADS_INTERSITITIAL_SHOW);
    EXPECT_TRUE(a.audio->IsSoundMuted());
    EXPECT_TRUE(a.audio->IsMusicMuted());
    EXPECT_TRUE(a.audio->MusicdAudioSource->isPlaying()) << "the music runs on, silent";
    bus->Broadcast(SListenType::ADS_INTERSITITIAL_CLOSE);
    EXPECT_TRUE(a.audio->IsSoundMuted()) << "the user's mute survives";
    EXPECT_FLOAT_EQ(a.audio->MusicdAudioSource->volume(), 0.6f)
        << "never switched: the stored int counts as absent, so the current track volume applies";
}

TEST(AudioManager, MissingEffectPlaysNothing) {
    AudioApp a(testing::freshFolder("data"));
    a.device->clearEvents();
    a.audio->PlaySound(SoundGame::Sound_TimeOut);
    EXPECT_TRUE(a.device->events().empty());
}

}  // namespace
}  // namespace decider
