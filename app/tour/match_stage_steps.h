// The steps the tour's pictures of one game mode take through the real flow: past the loading
// screen, a match of that mode set up with a fixed code and play pressed on the options popup,
// then on to the moment a picture shows.
#pragma once

#include <cstdint>
#include <optional>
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

// The mode a picture plays; only the circle arena's pictures pick day or night, the rest keep
// whatever the settings hold.
struct Match {
    Match(int m, std::optional<bool> n = std::nullopt) : mode(m), night(n) {}
    int mode;
    std::optional<bool> night;
};

// A match drawn and its options popup settled over it.
inline void openOptions(Context& c, Match m, int time = 45) {
    c.advance(decider::ScreenLoading::kMaxDuration + 0.5);
    if (decider::UDModelApp* app = decider::DataManager::Instance()->UdmApp()) {
        if (m.night) app->IsNightMode = *m.night;
        app->Time = time;
    }
    decider::LevelManager* level = decider::LevelManager::Instance();
    level->SetNextMatchSeed(kMatchSeed);
    level->MatchId = m.mode;
    level->NewMatch();
    c.advance(0.6);
}

// The options popup's play button pressed, as a user would.
inline void pressPlay(Context& c, Match m) {
    openOptions(c, m);
    auto* options = decider::UIManager::Instance()->GetExistPopup<decider::PopupOption>();
    if (!options) return;
    eng::ui::UiDriver driver(c.world());
    if (auto r = driver.click(pathOf(options->object()) + "/Panel/BtnPlay"); !r) {
        eng::logWarning("tour: ", r.error().message, "; pressing play directly");
        options->OnClickedPlayButton();
    }
    c.tick(1);
}

inline void countdown(Context& c, Match m) {
    pressPlay(c, m);
    c.advance(1.25);  // "2", its copy growing
}

// `seconds` of play after the countdown (pick a moment away from a goal's banner).
inline void midMatch(Context& c, Match m, double seconds) {
    pressPlay(c, m);
    c.advance(3.3);
    c.advance(seconds);
}

// Plays on until the first goal after `after` seconds of play, stopping on the goal's own tick;
// false when the scene keeps no score.
inline bool untilGoal(Context& c, Match m, double after) {
    pressPlay(c, m);
    c.advance(3.3);
    c.advance(after);
    decider::MatchInfo* info = scoreboard();
    if (!info) return false;
    const std::size_t before = info->Goals().size();
    for (int i = 0; i < 40 * 60 && info->Goals().size() == before; ++i) c.tick(1);
    return true;
}

// As untilGoal, then lets the banner grow in.
inline void justScored(Context& c, Match m, double after) {
    if (untilGoal(c, m, after)) c.advance(0.3);
}

// The whole match, then the result popup once its motion is over.
inline void result(Context& c, Match m) {
    pressPlay(c, m);
    auto shown = [] {
        auto* r = decider::UIManager::Instance()->GetExistPopup<decider::PopupComplete>();
        return r && !r->IsHided();
    };
    for (int i = 0; i < 60 * 60 && !shown(); ++i) c.tick(1);
    c.advance(1.5);
}

}  // namespace app::tour::match_steps
