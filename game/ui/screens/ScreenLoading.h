// The first screen: a progress bar fills over a few seconds (in-out cubic), then the screen
// hides itself and hands over to the menu (LevelManager.NewGame), with a toast when the store
// had to be repaired at start. The UI manager destroys it when hidden, so every showing starts
// afresh.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/slider.h"
#include "game/ui/framework/LayerBases.h"

namespace decider {

class ScreenLoading : public BaseScreen {
public:
    static constexpr const char* kClassName = "ScreenLoading";
    const char* ClassName() const override { return kClassName; }

    // Shortest and longest fill, seconds of scaled time, both reachable.
    static constexpr float kMinDuration = 4.2f;
    static constexpr float kMaxDuration = 6.2f;

    // Set in the template: the bar, 0 to 1.
    eng::Handle<eng::ui::Slider> slProgress;

    // Restarts the bar from 0 with a new random duration; only the newest fill hands over.
    void Show(const BusValue& data) override;

    // The duration drawn by the last Show, seconds.
    float Duration() const { return duration_; }

private:
    float duration_ = 0;
};

}  // namespace decider
