// A background that covers the whole screen whatever its shape: before its first frame, on a
// screen that is not exactly 16:9, it is sized from the UI canvas's height at the reference
// aspect (widened to the canvas width if that falls short) and centred on the canvas wrapper.
// A window resized later, or a new reference resolution of the canvas's scaler, is covered
// again by the same rule: the UI canvas tells it when either changed, and it ticks only then.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/event.h"

namespace eng::ui {
class Canvas;
}

namespace decider {

class FullScreenImage : public eng::Component {
public:
    const char* typeName() const override { return "FullScreenImage"; }

    // Raised once with the new size (reference units), then emptied.
    eng::ui::Event<eng::Vec2>& OnChangedSize() { return onChangedSize_; }

protected:
    void onStart() override;
    void onTick(float dt) override;
    void onDestroy() override;

private:
    // Sizes and centres the image for the canvas as it is now; false when there is nothing
    // to cover yet.
    bool Cover();

    eng::ui::Event<eng::Vec2> onChangedSize_;
    eng::Vec2 coveredCanvas_{};
    eng::Vec2 coveredReference_{};         // the scaler's, as of the last cover
    eng::Handle<eng::ui::Canvas> canvas_;  // the UI canvas, once found
    int canvasListener_ = 0;
};

}  // namespace decider
