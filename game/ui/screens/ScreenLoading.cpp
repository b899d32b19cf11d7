#include "game/ui/screens/ScreenLoading.h"

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/core/LevelManager.h"

namespace decider {

void ScreenLoading::Show(const BusValue& data) {
    BaseScreen::Show(data);
    auto& tweens = world().systemOrAdd<eng::TweenManager>();
    const std::string id = eng::tweenIdOf(*this);
    tweens.killById(id, false);
    auto sequence = tweens.sequence(id);
    if (eng::ui::Slider* bar = slProgress.get()) bar->setValue(0);
    // The app's own stream: the loading bar never moves a match's draws.
    duration_ = world().random().real(kMinDuration, kMaxDuration);
    const eng::Handle<eng::ui::Slider> bar = slProgress;
    sequence.append(tweens
                        .value(0.0f, 1.0f, duration_,
                               [bar](float v) {
                                   if (eng::ui::Slider* s = bar.get()) s->setValue(v);
                               })
                        .setEase(eng::Ease::InOutCubic));
    const eng::Handle<ScreenLoading> self(this);
    sequence.onComplete([self] {
        // A loading screen thrown away before its bar filled hands over nothing.
        ScreenLoading* screen = self.get();
        if (!screen) return;
        screen->Hide();
        LevelManager::Instance()->NewGame();
    });
}

}  // namespace decider
