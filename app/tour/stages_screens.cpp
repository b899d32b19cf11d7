// The tour's pictures of the loading and menu screens, the result popup and the pause,
// settings and music popups, each reached the way a user would get there.
#include <any>
#include <memory>

#include "app/tour/tour.h"
#include "game/audio/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/SceneController.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/NotifyVideoProgress.h"
#include "game/ui/screens/PopupComplete.h"
#include "game/ui/screens/PopupMusic.h"
#include "game/ui/screens/PopupOption.h"
#include "game/ui/screens/PopupSetting.h"
#include "game/ui/screens/ScreenLoading.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/screens/ScreenPlay.h"

namespace app::tour {
namespace {

using namespace decider;

// Past the loading screen's longest fill: the menu is up.
void toMenu(Context& c) {
    c.advance(ScreenLoading::kMaxDuration + 0.5);
}

// A circle-arena match set up and started, as the options popup's play button would.
void toMatch(Context& c) {
    toMenu(c);
    if (auto* menu = UIManager::Instance()->GetExistScreen<ScreenMenu>(); menu && !menu->menuItems.empty())
        menu->OnClickedMenuItem(menu->menuItems[0].get());
    c.tick(2);
    if (auto* options = UIManager::Instance()->GetExistPopup<PopupOption>()) options->OnClickedPlayButton();
    c.advance(4.5);  // the countdown
}

// The result popup over the ended match, at the score given. The arena may already have
// scored by itself, so the score is topped up to the one wanted and the match ended in the
// same tick, before it can score again (ending also takes the goal banner down).
void showResult(Context& c, int home, int away) {
    toMatch(c);
    BaseScene* scene = SceneController::Instance()->CurScene();
    MatchInfo* info = scene ? scene->matchInfo.get() : nullptr;
    if (!info) return;
    while (info->Score_1() < home) info->UpdateScore(0, false);
    while (info->Score_2() < away) info->UpdateScore(1, false);
    LevelManager::Instance()->EndMatch();
    c.advance(1);
}

// A video being saved, held where it stands.
struct HeldVideo : BackgroundVideo {
    State state;
    State poll() override { return state; }
};

void chooseTrack(Context& c, int track) {
    toMenu(c);
    DataManager::Instance()->SetMusicIndex(track);
    UIManager::Instance()->ShowPopup<PopupSetting>();
    c.tick(2);
    if (auto* s = UIManager::Instance()->GetExistPopup<PopupSetting>()) s->OnClickedMusicButton();
    c.advance(0.5);
}

}  // namespace

std::vector<Stage> screenStages() {
    return {
        {"loading.png", "The loading screen, its bar part-way (in-out cubic over 4.2 to 6.2 s)",
         [](Context& c) { c.advance(2.4); }},
        {"menu.png", "The menu: the six game modes as picture buttons and the settings button", toMenu},
        {"result_home_win.png", "The result popup: the first participant wins 3-1",
         [](Context& c) { showResult(c, 3, 1); }},
        {"result_away_win.png", "The result popup: the second participant wins 2-3",
         [](Context& c) { showResult(c, 2, 3); }},
        {"result_draw.png", "The result popup: a 2-2 draw", [](Context& c) { showResult(c, 2, 2); }},
        {"result_saving_video.png", "The result popup while its match is saved as a video, 40% done",
         [](Context& c) {
             showResult(c, 3, 1);
             auto video = std::make_unique<HeldVideo>();
             video->state.progress = 0.4;
             UIManager::Instance()->ShowNotify<NotifyVideoProgress>({}, false);
             if (auto* notice = UIManager::Instance()->GetExistNotify<NotifyVideoProgress>())
                 notice->Follow(std::move(video), "Decider-Brazil-Argentina-EB92-DA32.mp4");
             c.tick(2);
         }},
        {"notify_toast.png",
         "The toast after Rate on the result popup (the packaged configuration names no store page), "
         "half-way down its slide",
         [](Context& c) {
             showResult(c, 3, 1);
             if (auto* result = UIManager::Instance()->GetExistPopup<PopupComplete>())
                 result->OnClickedRateButton();
             c.advance(1.0);
         }},
        {"pause.png", "The pause popup over a frozen match, sound switched off",
         [](Context& c) {
             toMatch(c);
             c.advance(5);
             AudioManager::Instance()->MuteSound(true);
             if (auto* play = UIManager::Instance()->GetExistScreen<ScreenPlay>())
                 play->OnClickedPauseButton();
             c.tick(20);
         }},
        {"settings.png", "The settings popup over the menu",
         [](Context& c) {
             toMenu(c);
             if (auto* menu = UIManager::Instance()->GetExistScreen<ScreenMenu>())
                 menu->OnClickedSettingButton();
             c.advance(0.5);
         }},
        {"music_track.png", "The music popup with the second track chosen and previewing",
         [](Context& c) {
             chooseTrack(c, 2);
             auto* music = UIManager::Instance()->GetExistPopup<PopupMusic>();
             if (music && music->AvaMusics().size() > 1)
                 music->OnClickedPlayItem(music->AvaMusics()[1].get());
             c.tick(10);
         }},
        {"music_shuffle.png", "The music popup with shuffle on", [](Context& c) { chooseTrack(c, 0); }},
    };
}

}  // namespace app::tour
