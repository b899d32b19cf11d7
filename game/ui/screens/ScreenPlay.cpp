/*
 * Shows the match's buttons from StartMatch to EndMatch and turns a press on them into a pause of
 * LevelManager plus a popup. Show stores the parameter that StartMatch reads for the theme switch,
 * so it has to run first. Both presses pause before the popup opens, and lift the pause again if
 * that popup turns out to be missing.
 */
#include "game/ui/screens/ScreenPlay.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/ads/SAdsManager.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/NotifyCommon2Button.h"
#include "game/ui/screens/PopupPause.h"

namespace decider {

void ScreenPlay::Init() {
    BaseScreen::Init();
    BindClick(btnPause, &ScreenPlay::OnClickedPauseButton);
    BindClick(btnTheme, &ScreenPlay::OnClickedThemeButton);
}

void ScreenPlay::Show(const BusValue& v) {
    BaseScreen::Show(v);
    // Every show sets up a new match: its buttons wait for its kick-off.
    started = false;
    ShowButtons(false, false);
    data = ParameterOf<ParameterScreenPlay>(v);
    parameter = data ? *data : ParameterScreenPlay{};
}

void ScreenPlay::ShowButtons(bool pause, bool theme) {
    if (SToggleButton* p = tgPause.get()) p->object().setActive(pause);
    if (SToggleButton* t = tgTheme.get()) t->object().setActive(theme);
}

void ScreenPlay::StartMatch() {
    started = true;
    ShowButtons(true, IsTheme());
    if (SToggleButton* p = tgPause.get()) p->Init(true);
    if (!IsTheme()) return;
    const UDModelApp* app = DataManager::Instance()->UdmApp();
    const bool night = app && app->IsNightMode;
    if (SToggleButton* t = tgTheme.get()) t->Init(night);
    // Replaces the Init(true) above, which is the final state only for matches without the switch.
    // With night true this passes false.
    if (SToggleButton* p = tgPause.get()) p->Init(!night);
}

void ScreenPlay::EndMatch() {
    started = false;
    ShowButtons(false, false);
}

void ScreenPlay::OnClickedPauseButton() {
    LevelManager* level = LevelManager::Instance();
    level->PauseMatch(true);
    try {
        UIManager::Instance()->ShowPopup<PopupPause>({}, false);
    } catch (const MissingUIElementError& e) {
        // Without the pause popup nothing could resume the match: carry on playing.
        eng::logError(e.what());
        level->PauseMatch(false);
    }
}

void ScreenPlay::OnClickedThemeButton() {
    LevelManager::Instance()->PauseMatch(true);
    // Read once and captured by value, so Ok flips the mode the question was about: nightNow true
    // stores IsNightMode false.
    const bool nightNow = tgTheme && tgTheme->IsEnable();
    auto confirm = std::make_shared<ParameterNotifyCommon2Button>();
    confirm->Message =
        nightNow ? "Do you want to switch to Light mode?" : "Do you want to switch to Dark mode?";
    confirm->BtnOkeName = "Ok";
    confirm->BtnCancelName = "Cancel";
    confirm->OnClickedCancelButton = [] { LevelManager::Instance()->PauseMatch(false); };
    // Only Cancel lifts the pause. Ok saves the new mode first and then goes on to a new match
    // instead of resuming this one.
    confirm->OnClickedOkeButton = [nightNow] {
        DataManager* store = DataManager::Instance();
        if (UDModelApp* app = store->UdmApp()) app->IsNightMode = !nightNow;
        store->SaveUserData();
        LevelManager* level = LevelManager::Instance();
        // Outside the match's own stream, so a switch never changes the next match.
        if (level->world().random().range(0, 100) < 50) SAdsManager::Instance()->ShowInterstitial(false);
        level->NewMatch();
    };
    try {
        UIManager::Instance()->ShowNotify<NotifyCommon2Button>(confirm, false);
    } catch (const MissingUIElementError& e) {
        // No way to answer the question: leave the match as it was.
        eng::logError(e.what());
        LevelManager::Instance()->PauseMatch(false);
    }
}

bool ScreenPlay::OnBackPressed() {
    // Returning false leaves the back press to the caller while there is no running match to
    // pause.
    if (!started) return false;
    OnClickedPauseButton();
    return true;
}

}  // namespace decider
