// The tour's pictures of the stadium: the options popup over it, the countdown, mid-match with
// the goal on its slide, the moment a ball reaches the goal, and the result of a real match. Every
// match is set up and started through the options popup's play button, as a user would.
#include <string>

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

namespace app::tour {
namespace {

using namespace decider;

// Replayable with `decider simulate --mode 3 --seed 7F3A-21C9`.
constexpr std::uint64_t kMatchSeed = 0x7F3A21C9;
constexpr int kMode = 3;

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

// Past the loading screen, the stadium drawn with its options popup up.
void toOptions(Context& c) {
    c.advance(ScreenLoading::kMaxDuration + 0.5);
    if (UDModelApp* app = DataManager::Instance()->UdmApp()) app->Time = 45;
    LevelManager* level = LevelManager::Instance();
    level->SetNextMatchSeed(kMatchSeed);
    level->MatchId = kMode;
    level->NewMatch();
    c.advance(0.6);  // the options popup has settled
}

void pressPlay(Context& c) {
    toOptions(c);
    auto* options = UIManager::Instance()->GetExistPopup<PopupOption>();
    if (!options) return;
    eng::ui::UiDriver driver(c.world());
    if (auto r = driver.click(pathOf(options->object()) + "/Panel/BtnPlay"); !r) {
        eng::logWarning("tour: ", r.error().message, "; pressing play directly");
        options->OnClickedPlayButton();
    }
    c.tick(1);
}

// Plays on until the first goal after `after` seconds of play.
void untilGoal(Context& c, double after) {
    pressPlay(c);
    c.advance(3.3 + after);
    MatchInfo* info = scoreboard();
    if (!info) return;
    const std::size_t before = info->Goals().size();
    for (int i = 0; i < 40 * 60 && info->Goals().size() == before; ++i) c.tick(1);
}

void result(Context& c) {
    pressPlay(c);
    auto shown = [] {
        auto* r = UIManager::Instance()->GetExistPopup<PopupComplete>();
        return r && !r->IsHided();
    };
    for (int i = 0; i < 60 * 60 && !shown(); ++i) c.tick(1);
    c.advance(1.5);
}

}  // namespace

std::vector<Stage> stadiumStages() {
    return {
        {"stadium_options.png", "The match options over the fresh stadium", [](Context& c) { toOptions(c); }},
        {"stadium_countdown.png",
         "The countdown at \"2\" over the stadium: both balls still at their mirrored starts, the goal in "
         "the "
         "middle of its rail",
         [](Context& c) {
             pressPlay(c);
             c.advance(1.25);
         }},
        {"stadium_midmatch.png",
         "The stadium mid-match (code 7F3A-21C9): both balls in play, the goal part-way along its slide",
         [](Context& c) {
             untilGoal(c, 14);
             c.advance(2.6);
         }},
        {"stadium_goal.png",
         "The stadium just after a ball reached the sliding goal (code 7F3A-21C9): the banner grows, the "
         "ball "
         "is out",
         [](Context& c) {
             untilGoal(c, 6);
             c.advance(0.12);
         }},
        {"stadium_result.png", "The result of a real 45' match in the stadium (code 7F3A-21C9)",
         [](Context& c) { result(c); }},
    };
}

}  // namespace app::tour
