#include "game/ui/screens/ScreenLoading.h"

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"
#include "game/ui/framework/UIManager.h"

namespace decider {

void ScreenLoading::Show(const BusValue& data) {
    BaseScreen::Show(data);
    auto& tweens = world().systemOrAdd<eng::TweenManager>();
    const std::string id = eng::tweenIdOf(*this);
    tweens.killById(id, false);
    // A loading screen thrown away before its bar filled hands over nothing: its sequence dies
    // with it.
    auto sequence = tweens.sequence(id).setOwner(this);
    if (eng::ui::Slider* bar = slProgress.get()) bar->setValue(0);
    // The app's own stream: the loading bar never moves a match's draws.
    duration_ = world().random().real(kMinDuration, kMaxDuration);
    sequence.append(tweens
                        .value(0.0f, 1.0f, duration_,
                               [this](float v) {
                                   if (eng::ui::Slider* s = slProgress.get()) s->setValue(v);
                               })
                        .setEase(eng::Ease::InOutCubic));
    sequence.onComplete([this] {
        Hide();
        LevelManager::Instance()->NewGame();
        // Over the menu, where the user can see it; once per run.
        if (DataManager::HasInstance() && UIManager::HasInstance())
            if (auto notice = DataManager::Instance()->TakeStoreNotice())
                UIManager::Instance()->ShowToastMessage(*notice);
    });
}

}  // namespace decider
