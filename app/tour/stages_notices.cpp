// The tour's pictures of the common notices, each over the screen it opens from in the app.
#include <memory>
#include <string>

#include "app/tour/tour.h"
#include "engine/input/input.h"
#include "engine/ui/ui_driver.h"
#include "game/core/LevelManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/NotifyRate.h"
#include "game/ui/screens/PopupOption.h"
#include "game/ui/screens/ScreenLoading.h"

namespace app::tour {
namespace {

using namespace decider;

void toMenu(Context& c) {
    c.advance(ScreenLoading::kMaxDuration + 0.5);
}

// The match options popup over the circle arena, as choosing the first mode leaves it.
void toOptions(Context& c) {
    toMenu(c);
    LevelManager::Instance()->MatchId = 1;
    LevelManager::Instance()->NewMatch();
    c.tick(2);
}

// Play pressed on the options popup, then `seconds` of the countdown.
void countdown(Context& c, double seconds) {
    toOptions(c);
    if (auto* options = UIManager::Instance()->GetExistPopup<PopupOption>())
        options->OnClickedPlayButton();
    else
        LevelManager::Instance()->ReadyMatch();
    c.advance(seconds);
}

void rate(Context& c, int star) {
    toOptions(c);
    UIManager::Instance()->ShowNotify<NotifyRate>();
    c.advance(1.2);  // the bounce has settled
    if (star > 0) {
        eng::ui::UiDriver driver(c.world());
        (void)driver.click("Notifies/NotifyRate/Panel/Stars/Star" + std::to_string(star));
        c.tick(2);
    }
}

}  // namespace

std::vector<Stage> noticeStages() {
    return {
        {"notify_common2.png", "The OK / Cancel confirmation: Back (Escape) on the menu asks whether to quit",
         [](Context& c) {
             toMenu(c);
             eng::InputDriver(c.world().systemOrAdd<eng::InputSystem>()).pressBack();
             c.tick(2);
         }},
        {"notify_counter_2.png", "The start countdown at \"2\" over the arena",
         [](Context& c) { countdown(c, 1.3); }},
        {"notify_counter_start.png", "The start countdown at \"Start\"",
         [](Context& c) { countdown(c, 3.02); }},
        {"notify_rate.png", "The rating notice as it opens: no star chosen, both buttons asleep",
         [](Context& c) { rate(c, 0); }},
        {"notify_rate_star.png", "The rating notice after the fourth star is pressed",
         [](Context& c) { rate(c, 4); }},
    };
}

}  // namespace app::tour
