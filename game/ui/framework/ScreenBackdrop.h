// A screen's backdrop reaching the window's edges: the layer containers stop at the widest
// layout shape (a column on a landscape window), the backdrop under the layout does not. On
// a stretched rectangle; it follows the canvas when the window is resized.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace decider {

class ScreenBackdrop : public eng::Component {
public:
    const char* typeName() const override { return "ScreenBackdrop"; }

protected:
    void onStart() override { Fit(); }
    void onTick(float dt) override;

private:
    void Fit();
    eng::Vec2 fitted_{};
};

}  // namespace decider
