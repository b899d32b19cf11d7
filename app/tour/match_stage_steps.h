// The steps the tour's pictures of one game mode take through the real flow: past the loading
// screen, a match of that mode set up with a fixed code and play pressed on the options popup,
// then on to the moment a picture shows.
#pragma once

#include <cstdint>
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

namespace app::tour::match_steps {

// Every picture of a mode plays this code: `decider simulate --mode N --seed 7F3A-21C9`.
inline constexpr std::uint64_t kMatchSeed = 0x7F3A21C9;

inline std::string pathOf(const eng::Object& o) {
    std::string path;
    for (const eng::Object* at = &o; at && !at->getComponent<eng::ui::Canvas>(); at = at->parent())
        path = at->name() + (path.empty() ? "" : "/" + path);
    return path;
}

inline decider::MatchInfo* scoreboard() {
    decider::BaseScene* scene = decider::SceneController::Instance()->CurScene();
    return scene ? scene->matchInfo.get() : nullptr;
}

// A match of `mode` drawn and its options popup settled over it.
inline void openOptions(Context& c, int mode, int time = 45) {
    c.advance(decider::ScreenLoading::kMaxDuration + 0.5);
    if (decider::UDModelApp* app = decider::DataManager::Instance()->UdmApp()) app->Time = time;
    decider::LevelManager* level = decider::LevelManager::Instance();
    level->SetNextMatchSeed(kMatchSeed);
    level->MatchId = mode;
    level->NewMatch();
    c.advance(0.6);
}

// The options popup's play button pressed, as a user would.
inline void pressPlay(Context& c, int mode) {
    openOptions(c, mode);
    auto* options = decider::UIManager::Instance()->GetExistPopup<decider::PopupOption>();
    if (!options) return;
    eng::ui::UiDriver driver(c.world());
    if (auto r = driver.click(pathOf(options->object()) + "/Panel/BtnPlay"); !r) {
        eng::logWarning("tour: ", r.error().message, "; pressing play directly");
        options->OnClickedPlayButton();
    }
    c.tick(1);
}

inline void countdown(Context& c, int mode) {
    pressPlay(c, mode);
    c.advance(1.25);  // "2", its copy growing
}

// `seconds` of play after the countdown (pick a moment away from a goal's banner).
inline void midMatch(Context& c, int mode, double seconds) {
    pressPlay(c, mode);
    c.advance(3.3);
    c.advance(seconds);
}

// Plays on until the first goal after `after` seconds of play, then lets the banner grow in.
inline void justScored(Context& c, int mode, double after) {
    pressPlay(c, mode);
    c.advance(3.3);
    c.advance(after);
    decider::MatchInfo* info = scoreboard();
    if (!info) return;
    const std::size_t before = info->Goals().size();
    for (int i = 0; i < 40 * 60 && info->Goals().size() == before; ++i) c.tick(1);
    c.advance(0.3);
}

// The whole match, then the result popup once its motion is over.
inline void result(Context& c, int mode) {
    pressPlay(c, mode);
    auto shown = [] {
        auto* r = decider::UIManager::Instance()->GetExistPopup<decider::PopupComplete>();
        return r && !r->IsHided();
    };
    for (int i = 0; i < 60 * 60 && !shown(); ++i) c.tick(1);
    c.advance(1.5);
}

}  // namespace app::tour::match_steps
