// The tour's pictures of the circle arenas, by day and at night: the countdown over the arena,
// the arena mid-match just after a real goal, and the result of a real match played to its end.
// Every match is set up and started through the options popup's play button, as a user would.
#include <string>
#include <string_view>

#include "app/tour/tour.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_driver.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/SceneController.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/PopupComplete.h"
#include "game/ui/screens/PopupOption.h"
#include "game/ui/screens/ScreenLoading.h"
#include "game/ui/screens/ScreenPlay.h"

namespace app::tour {
namespace {

using namespace decider;

// Every arena picture plays this match code, so the pictures can be replayed with
// `decider simulate --mode 1 [--night] --seed 7F3A-21C9`.
constexpr std::uint64_t kMatchSeed = 0x7F3A21C9;

std::string pathOf(const eng::Object& o) {
    std::string path;
    for (const eng::Object* at = &o; at && !at->getComponent<eng::ui::Canvas>(); at = at->parent())
        path = at->name() + (path.empty() ? "" : "/" + path);
    return path;
}

MatchInfo* scoreboard() {
    BaseScene* scene = SceneController::Instance()->CurScene();
    return scene ? scene->matchInfo.get() : nullptr;
}

// Past the loading screen, a circle-arena match of `time` set up, play pressed.
void pressPlay(Context& c, bool night, int time = 45) {
    c.advance(ScreenLoading::kMaxDuration + 0.5);
    if (UDModelApp* app = DataManager::Instance()->UdmApp()) {
        app->IsNightMode = night;
        app->Time = time;
    }
    LevelManager* level = LevelManager::Instance();
    level->SetNextMatchSeed(kMatchSeed);
    level->MatchId = 1;
    level->NewMatch();
    c.advance(0.6);  // the options popup has settled
    auto* options = UIManager::Instance()->GetExistPopup<PopupOption>();
    if (!options) return;
    eng::ui::UiDriver driver(c.world());
    if (auto r = driver.click(pathOf(options->object()) + "/Panel/BtnPlay"); !r) {
        eng::logWarning("tour: ", r.error().message, "; pressing play directly");
        options->OnClickedPlayButton();
    }
    c.tick(1);
}

void countdown(Context& c, bool night) {
    pressPlay(c, night);
    c.advance(1.25);  // "2", its copy growing
}

// Plays on until the first goal after `after` seconds of play, then lets the banner grow in.
void justScored(Context& c, bool night, double after) {
    pressPlay(c, night);
    c.advance(3.3);  // the countdown
    c.advance(after);
    MatchInfo* info = scoreboard();
    if (!info) return;
    const std::size_t before = info->Goals().size();
    for (int i = 0; i < 40 * 60 && info->Goals().size() == before; ++i) c.tick(1);
    c.advance(0.3);
}

// The whole match, then the result popup once its motion is over.
void result(Context& c, bool night) {
    pressPlay(c, night);
    auto shown = [] {
        auto* r = UIManager::Instance()->GetExistPopup<PopupComplete>();
        return r && !r->IsHided();
    };
    for (int i = 0; i < 60 * 60 && !shown(); ++i) c.tick(1);
    c.advance(1.5);
}

}  // namespace

std::vector<Stage> sceneStages() {
    return {
        {"arena_countdown_day.png",
         "The countdown at \"2\" over the circle arena: both balls still at their mirrored starts, the "
         "scoreboard at "
         "the top",
         [](Context& c) { countdown(c, false); }},
        {"arena_countdown_night.png", "The countdown over the night arena",
         [](Context& c) { countdown(c, true); }},
        {"arena_goal_day.png",
         "The circle arena mid-match (code 7F3A-21C9), just after a goal: the banner, the turning yard, the "
         "score",
         [](Context& c) { justScored(c, false, 12); }},
        {"arena_goal_night.png",
         "The night arena mid-match (code 7F3A-21C9), just after a goal: trails, the ring in its new colour, "
         "the banner",
         [](Context& c) { justScored(c, true, 12); }},
        {"arena_result_day.png", "The result of a real 45' match in the circle arena (code 7F3A-21C9)",
         [](Context& c) { result(c, false); }},
        {"arena_result_night.png", "The result of a real 45' match in the night arena (code 7F3A-21C9)",
         [](Context& c) { result(c, true); }},
    };
}

}  // namespace app::tour
