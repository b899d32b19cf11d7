/*
 * Freezes time while shown and offers the ways out of a paused match. The play, new and home
 * handlers hide the popup first and then let LevelManager act, the last two with a possible
 * interstitial in between. The three switches change the state in AudioManager or LevelManager and
 * then read it back for the toggle, so the display follows the owner of the state and no copy is
 * kept here.
 */
#include "game/ui/screens/PopupPause.h"

#include "engine/core/world.h"
#include "game/ads/SAdsManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/LevelManager.h"

namespace decider {

void PopupPause::Init() {
    BasePopup::Init();
    BindClick(btnPlay, &PopupPause::OnClickedPlayButton);
    BindClick(btnNew, &PopupPause::OnClickedNewButton);
    BindClick(btnHome, &PopupPause::OnClickedHomeButton);
    BindClick(btnMusic, &PopupPause::OnClickedMusicButton);
    BindClick(btnSound, &PopupPause::OnClickedSoundButton);
    BindClick(btnVibrate, &PopupPause::OnClickedVibrateButton);
}

void PopupPause::Show(const BusValue& data) {
    BasePopup::Show(data);
    // At scale 0 scaled time stands still, so anything that must move while this popup is open
    // cannot run on it.
    world().clock().setTimeScale(0);
    AudioManager* audio = AudioManager::Instance();
    if (SToggleButton* t = tgMusic.get()) t->Init(!audio->IsMusicMuted());
    if (SToggleButton* t = tgSound.get()) t->Init(!audio->IsSoundMuted());
    if (SToggleButton* t = tgVibrate.get()) t->Init(LevelManager::Instance()->IsVibrated());
}

void PopupPause::OnClickedPlayButton() {
    Hide();
    LevelManager::Instance()->PauseMatch(false);
}

void PopupPause::MaybeShowInterstitial() {
    // A draw of 49 shows the ad, a draw of 50 does not.
    if (world().random().range(0, 100) < 50) SAdsManager::Instance()->ShowInterstitial(false);
}

void PopupPause::OnClickedNewButton() {
    Hide();
    MaybeShowInterstitial();
    LevelManager::Instance()->NewMatch();
}

void PopupPause::OnClickedHomeButton() {
    Hide();
    MaybeShowInterstitial();
    LevelManager::Instance()->BackToMenu();
}

void PopupPause::OnClickedMusicButton() {
    AudioManager* audio = AudioManager::Instance();
    audio->SwitchMusicState();
    const bool on = !audio->IsMusicMuted();
    if (SToggleButton* t = tgMusic.get()) t->Init(on);
    // Stopping comes first in both cases: switching off needs nothing more, and switching on
    // starts from silence, not on top of a track still playing.
    audio->StopAllMusics();
    if (on) audio->PlayMusic();
}

void PopupPause::OnClickedSoundButton() {
    AudioManager* audio = AudioManager::Instance();
    audio->SwitchSoundState();
    if (SToggleButton* t = tgSound.get()) t->Init(!audio->IsSoundMuted());
}

void PopupPause::OnClickedVibrateButton() {
    LevelManager* level = LevelManager::Instance();
    level->SetVibrate(!level->IsVibrated());
    if (SToggleButton* t = tgVibrate.get()) t->Init(level->IsVibrated());
}

bool PopupPause::OnBackPressed() {
    OnClickedPlayButton();
    return true;
}

}  // namespace decider
