/*
 * Plays sound effects and looping music through two audio sources that it adds to its own object.
 * Muting is nothing but a source volume of 0, and the player's choice is kept as a volume in the
 * preferences. OnInited must run first to create the sources, though most methods tolerate their
 * absence. A request by id or track number is resolved to a clip, which then goes to the matching
 * source. While an advertisement shows, both volumes drop without being saved, so the stored
 * values can bring the player's choice back afterwards.
 */
#include "game/audio/AudioManager.h"

#include "game/core/LevelManager.h"

#include "game/core/Platform.h"
#include "game/data/DataManager.h"
#include "game/sdk/core/SListenerManager.h"
#include "game/sdk/util/SLogger.h"

namespace decider {
namespace {

constexpr const char* kSound = "PLAY_PREF_SOUND";
constexpr const char* kMusic = "PLAY_PREF_MUSIC";

// Saves at once, so a mute choice does not wait for a later write. Without a preferences service
// nothing is kept, and the change lives only in the audio source.
void store(const char* key, float value) {
    if (auto* p = Platform::Prefs()) {
        p->setFloat(key, value);
        p->save();
    }
}

}  // namespace

// The switch has no default, which lets a compiler warn when a new id lacks a name. The final
// return catches numbers cast from outside the enum, such as 5.
const char* SoundGameName(SoundGame s) {
    switch (s) {
        case SoundGame::Sound_Button:
            return "Sound_Button";
        case SoundGame::Sound_Unbox_Reward:
            return "Sound_Unbox_Reward";
        case SoundGame::Sound_GetReward:
            return "Sound_GetReward";
        case SoundGame::Sound_Noti:
            return "Sound_Noti";
        case SoundGame::Sound_Error:
            return "Sound_Error";
        case SoundGame::Sound_Count:
            return "Sound_Count";
        case SoundGame::Sound_Go:
            return "Sound_Go";
        case SoundGame::Sound_Ball_Hit:
            return "Sound_Ball_Hit";
        case SoundGame::Sound_Ball_Hit_Ball:
            return "Sound_Ball_Hit_Ball";
        case SoundGame::Sound_TimeOut:
            return "Sound_TimeOut";
        case SoundGame::Sound_Own_Goal:
            return "Sound_Own_Goal";
        case SoundGame::Sound_Goal:
            return "Sound_Goal";
        case SoundGame::Sound_Goal_2:
            return "Sound_Goal_2";
        case SoundGame::Sound_Goal_3:
            return "Sound_Goal_3";
        case SoundGame::Sound_Goal_4:
            return "Sound_Goal_4";
        case SoundGame::Sound_Goal_5:
            return "Sound_Goal_5";
    }
    return "Sound_Unknown";
}

// With no stored value the fallback is the current track volume, which is 0.5 until a track sets
// its own.
float AudioManager::storedMusic() const {
    auto* p = Platform::Prefs();
    return p ? p->getFloat(kMusic, musicVolumn) : musicVolumn;
}

float AudioManager::storedSound() const {
    auto* p = Platform::Prefs();
    return p ? p->getFloat(kSound, 1.0f) : 1.0f;
}

void AudioManager::OnInited() {
    SSingleton<AudioManager>::OnInited();
    MusicdAudioSource = object().addComponent<eng::AudioSource>();
    MusicdAudioSource->setLoop(true);
    MusicdAudioSource->setVolume(storedMusic());
    SoundAudioSource = object().addComponent<eng::AudioSource>();
    SoundAudioSource->setLoop(false);
    SoundAudioSource->setVolume(storedSound());
    auto* p = Platform::Prefs();
    // The sound key stands for both settings: if it is missing, sound is stored as 1 and music as
    // 0.5, its starting volume. Without preferences the same calls still set the volumes but store
    // nothing.
    if (!p || !p->hasKey(kSound)) {
        UnmuteSound(true);
        UnmuteMusic(true);
    }
}

void AudioManager::onStart() {
    if (!SListenerManager::HasInstance()) return;
    auto* bus = SListenerManager::Instance();
    bus->Register(SListenType::ADS_INTERSITITIAL_SHOW,
                  BusHandler::Make(this, &AudioManager::OnListen_AdsShow));
    bus->Register(SListenType::ADS_VIDEO_SHOWING, BusHandler::Make(this, &AudioManager::OnListen_AdsShow));
    bus->Register(SListenType::ADS_INTERSITITIAL_CLOSE,
                  BusHandler::Make(this, &AudioManager::OnListen_AdsClose));
    bus->Register(SListenType::ADS_VIDEO_CLOSED, BusHandler::Make(this, &AudioManager::OnListen_AdsClose));
}

void AudioManager::onDestroy() {
    SSingleton<AudioManager>::onDestroy();
    // The listener manager may already be gone at teardown, so it is checked again. The handlers
    // were not kept from onStart: each is rebuilt from the same object and method, so these four
    // calls must mirror the registrations there.
    if (!SListenerManager::HasInstance()) return;
    auto* bus = SListenerManager::Instance();
    bus->Unregister(SListenType::ADS_INTERSITITIAL_SHOW,
                    BusHandler::Make(this, &AudioManager::OnListen_AdsShow));
    bus->Unregister(SListenType::ADS_VIDEO_SHOWING, BusHandler::Make(this, &AudioManager::OnListen_AdsShow));
    bus->Unregister(SListenType::ADS_INTERSITITIAL_CLOSE,
                    BusHandler::Make(this, &AudioManager::OnListen_AdsClose));
    bus->Unregister(SListenType::ADS_VIDEO_CLOSED, BusHandler::Make(this, &AudioManager::OnListen_AdsClose));
}

// Passing false leaves the stored volumes alone, which OnListen_AdsClose depends on. Effects are
// also stopped, while the music source is only silenced.
void AudioManager::OnListen_AdsShow(const BusValue&) {
    MuteMusic(false);
    MuteSound(false);
    if (SoundAudioSource) SoundAudioSource->stop();
}

// Restores from the preferences instead of unmuting, so a player who had stored a sound volume of
// 0 still has silence after the advertisement.
void AudioManager::OnListen_AdsClose(const BusValue&) {
    if (MusicdAudioSource) MusicdAudioSource->setVolume(storedMusic());
    if (SoundAudioSource) SoundAudioSource->setVolume(storedSound());
}

void AudioManager::PlaySound(SoundGame sound) {
    for (const auto& s : sounds) {
        // The first entry with this id decides. If its clip is empty the search ends there and the
        // miss is logged, even if a later entry repeats the id.
        if (s.SoundName != sound) continue;
        if (s.AudioClip) {
            PlaySound(s.AudioClip);
            return;
        }
        break;
    }
    SLogger::Log(Channel::Tessarin, std::string(SoundGameName(sound)) + " not found !!!");
}

void AudioManager::PlaySound(const eng::ClipRef& clip) {
    if (SoundAudioSource && clip) SoundAudioSource->playOneShot(clip);
}

eng::Random& AudioManager::soundRandom() {
    return LevelManager::HasInstance() ? LevelManager::Instance()->MatchSoundRandom() : world().random();
}

void AudioManager::PlayGoalSound() {
    const int k = soundRandom().range(0, 5);
    // The goal ids are consecutive from 40 to 44, so an offset picks one: k = 2 gives 42,
    // Sound_Goal_3.
    PlaySound(static_cast<SoundGame>(static_cast<int>(SoundGame::Sound_Goal) + k));
}

void AudioManager::PlayMusic() {
    if (IsMusicMuted() || musics.empty()) return;
    int idx = 0;
    // The saved choice counts from 1, and 0 means shuffle: 3 becomes index 2, while 0 becomes -1
    // and leads to the random draw below. Without a DataManager the first track plays.
    if (DataManager::HasInstance()) idx = DataManager::Instance()->GetMusicIndex() - 1;
    if (idx < 0) idx = soundRandom().range(0, static_cast<int>(musics.size()));
    PlayMusicByIndex(idx);
}

void AudioManager::PlayMusicByIndex(int idx) {
    // Leaving before StopMusic means a bad index does not interrupt the track that is playing.
    if (idx < 0 || idx >= static_cast<int>(musics.size())) return;  // the popup offers only real tracks
    StopMusic();
    // Must be set before the clip overload runs, which applies it to the source. UnmuteMusic later
    // returns to this same level.
    musicVolumn = musics[static_cast<std::size_t>(idx)].Volume;
    PlayMusic(musics[static_cast<std::size_t>(idx)].AudioClip);
}

void AudioManager::PlayMusic(const eng::ClipRef& clip) {
    if (!MusicdAudioSource) return;
    MusicdAudioSource->setClip(clip);
    MusicdAudioSource->setVolume(musicVolumn);
    MusicdAudioSource->play();
}

void AudioManager::StopMusic() {
    if (MusicdAudioSource) MusicdAudioSource->stop();
}
void AudioManager::StopAllSounds() {
    if (SoundAudioSource) SoundAudioSource->stop();
}
void AudioManager::StopAll() {
    StopMusic();
    StopAllSounds();
}
void AudioManager::PauseMusic() {
    if (MusicdAudioSource) MusicdAudioSource->pause();
}
void AudioManager::PauseSound() {
    if (SoundAudioSource) SoundAudioSource->pause();
}
void AudioManager::PauseAll() {
    PauseSound();
    PauseMusic();
}
void AudioManager::ResumeMusic() {
    if (MusicdAudioSource) MusicdAudioSource->resume();
}
void AudioManager::ResumeSound() {
    if (SoundAudioSource) SoundAudioSource->resume();
}
void AudioManager::ResumeAll() {
    ResumeSound();
    ResumeMusic();
}

void AudioManager::MuteSound(bool isSave) {
    if (SoundAudioSource) SoundAudioSource->setVolume(0);
    if (isSave) store(kSound, 0);
}
void AudioManager::UnmuteSound(bool isSave) {
    if (SoundAudioSource) SoundAudioSource->setVolume(1);
    if (isSave) store(kSound, 1);
}
void AudioManager::MuteMusic(bool isSave) {
    if (MusicdAudioSource) MusicdAudioSource->setVolume(0);
    if (isSave) store(kMusic, 0);
}
// Returns to the current track's own level, not to 1, and that level is what gets stored.
void AudioManager::UnmuteMusic(bool isSave) {
    if (MusicdAudioSource) MusicdAudioSource->setVolume(musicVolumn);
    if (isSave) store(kMusic, musicVolumn);
}

// The exact comparison works because muting sets exactly 0. A source that does not exist counts as
// muted.
bool AudioManager::IsSoundMuted() const {
    return !SoundAudioSource || SoundAudioSource->volume() == 0;
}
bool AudioManager::IsMusicMuted() const {
    return !MusicdAudioSource || MusicdAudioSource->volume() == 0;
}

void AudioManager::Mute() {
    MuteSound(true);
    MuteMusic(true);
}
void AudioManager::Unmute() {
    UnmuteSound(true);
    UnmuteMusic(true);
}
void AudioManager::SwitchSoundState() {
    if (IsSoundMuted())
        UnmuteSound(true);
    else
        MuteSound(true);
}
void AudioManager::SwitchMusicState() {
    if (IsMusicMuted())
        UnmuteMusic(true);
    else
        MuteMusic(true);
}
void AudioManager::SwitchState() {
    // IsMuted is true when either one is muted, so with only the music off this turns both on.
    // Both go off only when both were audible.
    if (IsMuted())
        Unmute();
    else
        Mute();
}

}  // namespace decider
