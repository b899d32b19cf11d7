// The tour's pictures of the football match: the options popup over the pitch, the countdown,
// the match under way with the ball carried, a goal and an own goal with their banners, and the
// result of a real match played to its end. Every match plays the code 7F3A-21C9 and is started
// through the options popup's play button, as a user would.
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

constexpr std::uint64_t kMatchSeed = 0x7F3A21C9;
constexpr int kFootball = 5;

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

// Past the loading screen, a 45' football match set up: the options popup over the pitch.
void toOptions(Context& c) {
    c.advance(ScreenLoading::kMaxDuration + 0.5);
    if (UDModelApp* app = DataManager::Instance()->UdmApp()) app->Time = 45;
    LevelManager* level = LevelManager::Instance();
    level->SetNextMatchSeed(kMatchSeed);
    level->MatchId = kFootball;
    level->NewMatch();
    c.advance(0.6);  // the popup has settled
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

// Plays on until the first goal after `after` seconds of play whose own-goal flag is `own`,
// then lets its banner grow in.
void scored(Context& c, double after, bool own) {
    pressPlay(c);
    c.advance(3.3 + after);
    MatchInfo* info = scoreboard();
    if (!info) return;
    auto found = [&] {
        const auto& goals = info->Goals();
        return !goals.empty() && goals.back().ownGoal == own;
    };
    std::size_t before = info->Goals().size();
    for (int i = 0; i < 45 * 60; ++i) {
        c.tick(1);
        if (info->Goals().size() != before) {
            if (found()) break;
            before = info->Goals().size();
        }
    }
    c.advance(0.3);
}

}  // namespace

std::vector<Stage> footballStages() {
    return {
        {"football_options.png", "The match options popup over the football pitch, before play is pressed",
         [](Context& c) { toOptions(c); }},
        {"football_countdown.png",
         "The countdown at \"2\" over the football pitch: both teams and keepers at their mirrored starts, "
         "the "
         "ball on its spot, each goal showing its owner",
         [](Context& c) {
             pressPlay(c);
             c.advance(1.25);
         }},
        {"football_midmatch.png",
         "The football match under way (code 7F3A-21C9): a player carries the ball on its edge",
         [](Context& c) {
             pressPlay(c);
             c.advance(3.3 + 15.5);
         }},
        {"football_goal.png", "A goal in the football match (code 7F3A-21C9): the banner, the score",
         [](Context& c) { scored(c, 0, false); }},
        {"football_own_goal.png",
         "An own goal in the football match (code 7F3A-21C9): a carrier reached its own goal, the point went "
         "to "
         "the other side",
         [](Context& c) { scored(c, 0, true); }},
        {"football_result.png", "The result of a real 45' football match (code 7F3A-21C9)",
         [](Context& c) {
             pressPlay(c);
             auto shown = [] {
                 auto* r = UIManager::Instance()->GetExistPopup<PopupComplete>();
                 return r && !r->IsHided();
             };
             for (int i = 0; i < 60 * 60 && !shown(); ++i) c.tick(1);
             c.advance(1.5);
         }},
    };
}

}  // namespace app::tour
