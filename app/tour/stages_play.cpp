// The tour's pictures of the play screen, the match options popup and its time editor, each
// reached by pressing the buttons a user would press.
#include <string>
#include <string_view>

#include "app/tour/tour.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_driver.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/NotifyOptionTime.h"
#include "game/ui/screens/PopupOption.h"
#include "game/ui/screens/ScreenLoading.h"
#include "game/ui/screens/ScreenPlay.h"

namespace app::tour {
namespace {

using namespace decider;

// Names are put in front while climbing, and the climb stops below the nearest canvas, whose own
// name is left out: a button in a popup's panel gives "Popup/Panel/Button". An object that carries
// a canvas itself gives an empty path.
std::string pathOf(const eng::Object& o) {
    std::string path;
    for (const eng::Object* at = &o; at && !at->getComponent<eng::ui::Canvas>(); at = at->parent())
        path = at->name() + (path.empty() ? "" : "/" + path);
    return path;
}

// Taps the element at `relative` under `under`, then lets a frame pass.
void tap(Context& c, const eng::Component* under, std::string_view relative) {
    // The lookups below can give null when their popup or screen is not up; the tap is then
    // skipped and no frame passes.
    if (!under) return;
    eng::ui::UiDriver driver(c.world());
    const std::string path = pathOf(under->object()) + "/" + std::string(relative);
    // A failed click is logged and the stage goes on, so a wrong path shows as a warning and not
    // as a stop.
    if (auto r = driver.click(path); !r) eng::logWarning("tour: ", r.error().message);
    c.tick(1);
}

PopupOption* options() {
    return UIManager::Instance()->GetExistPopup<PopupOption>();
}
ScreenPlay* play() {
    return UIManager::Instance()->GetExistScreen<ScreenPlay>();
}
NotifyOptionTime* editor() {
    return UIManager::Instance()->GetExistNotify<NotifyOptionTime>();
}

// Past the loading screen, a circle-arena match set up: the options popup over the arena.
void toOptions(Context& c, bool night = false) {
    c.advance(ScreenLoading::kMaxDuration + 0.5);
    // Written even when false, and before NewMatch, so the value is in place when the match is set
    // up.
    if (UDModelApp* app = DataManager::Instance()->UdmApp()) app->IsNightMode = night;
    LevelManager::Instance()->MatchId = 1;
    LevelManager::Instance()->NewMatch();
    c.advance(0.6);  // the popup has settled
}

void toPlaying(Context& c, bool night) {
    toOptions(c, night);
    tap(c, options(), "Panel/BtnPlay");
    // Waits for the match to start rather than for a fixed time. It gives up after 600 ticks or
    // once the play screen is gone, and the steps after it still run.
    for (int i = 0; i < 10 * 60 && play() && !play()->started; ++i) c.tick(1);
    c.advance(6);
}

// A `+` in `presses` taps plus and any other character taps minus. From a stored 45, "++" ends at
// 55.
void toEditor(Context& c, int stored, std::string_view presses) {
    c.advance(ScreenLoading::kMaxDuration + 0.5);
    if (UDModelApp* app = DataManager::Instance()->UdmApp()) app->Time = stored;
    LevelManager::Instance()->MatchId = 1;
    LevelManager::Instance()->NewMatch();
    c.advance(0.6);
    tap(c, options(), "Panel/Time/BtnChange");
    // The editor is looked up again for each press, and tap's frame lets one press take effect
    // before the next.
    for (char p : presses) tap(c, editor(), p == '+' ? "Panel/BtnPlus" : "Panel/BtnMinus");
    c.advance(0.5);
}

}  // namespace

// The steps are stored here and run later. They begin by waiting out the loading screen, so a
// stage needs an app that has just started.
std::vector<Stage> playStages() {
    return {
        {"play_options.png",
         "The match options over the fresh circle arena: both participants, the time, home and play",
         [](Context& c) { toOptions(c); }},
        {"play_options_night.png", "The match options over the night arena",
         [](Context& c) { toOptions(c, true); }},
        {"play_time_editor.png", "The time editor after two presses of plus (45' to 55')",
         [](Context& c) { toEditor(c, 45, "++"); }},
        {"play_time_editor_max.png", "The time editor at the maximum: plus is disabled",
         [](Context& c) { toEditor(c, 110, "++"); }},
        {"play_screen_day.png",
         "The play screen mid-match by day: the pause button and the switch to the dark arena",
         [](Context& c) { toPlaying(c, false); }},
        {"play_screen_night.png", "The play screen mid-match at night: the switch to the light arena",
         [](Context& c) { toPlaying(c, true); }},
        {"play_theme_confirm.png", "The light/dark switch asks first, over the frozen match",
         [](Context& c) {
             toPlaying(c, false);
             tap(c, play(), "Buttons/BtnTheme");
             c.advance(0.6);
         }},
    };
}

}  // namespace app::tour
