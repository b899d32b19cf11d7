// Sound effects by id, the match music with its shuffle, and the stored sound and music mutes
// (kept as volumes). Silences itself while a full-screen advertisement is on.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "game/audio/SoundGame.h"
#include "game/core/BusHandler.h"
#include "game/core/SSingleton.h"

namespace decider {

struct SoundAssetModel {
    SoundGame SoundName = SoundGame::Sound_Button;
    eng::ClipRef AudioClip;
};

struct MusicAssetModel {
    std::string Name;
    eng::ClipRef AudioClip;
    float Volume = 1;
};

class AudioManager : public SSingleton<AudioManager> {
public:
    const char* typeName() const override { return "AudioManager"; }

    // Editor-set.
    std::vector<SoundAssetModel> sounds;
    std::vector<MusicAssetModel> musics;

    void OnInited() override;

    void PlaySound(SoundGame sound);
    void PlaySound(const eng::ClipRef& clip);
    void PlayGoalSound();
    void PlayMusic();
    void PlayMusicByIndex(int idx);
    void PlayMusic(const eng::ClipRef& clip);
    void StopMusic();
    void StopAllMusics() { StopMusic(); }
    void StopAllSounds();
    void StopAll();
    void PauseMusic();
    void PauseSound();
    void PauseAll();
    void ResumeMusic();
    void ResumeSound();
    void ResumeAll();
    void MuteSound(bool isSave);
    void UnmuteSound(bool isSave);
    void MuteMusic(bool isSave);
    void UnmuteMusic(bool isSave);
    bool IsSoundMuted() const;
    bool IsMusicMuted() const;
    bool IsMuted() const { return IsSoundMuted() || IsMusicMuted(); }
    void Mute();
    void Unmute();
    void SwitchSoundState();
    void SwitchMusicState();
    void SwitchState();

    eng::AudioSource* MusicdAudioSource = nullptr;
    eng::AudioSource* SoundAudioSource = nullptr;
    float MusicVolumn() const { return musicVolumn; }

protected:
    void onStart() override;
    void onDestroy() override;

private:
    void OnListen_AdsShow(const BusValue&);
    void OnListen_AdsClose(const BusValue&);
    float storedMusic() const;
    float storedSound() const;
    // The match's sound stream while there is a match flow; the app's otherwise.
    eng::Random& soundRandom();

    float musicVolumn = 0.5f;
};

}  // namespace decider
