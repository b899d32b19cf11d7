// Stacks the active children of its object from the top down, `spacing` reference units
// apart, each at its own height and the full width, and makes the object as tall as the
// stack (a scroll view's content grows with its list).
#pragma once

#include "engine/core/component.h"

namespace decider {

class CheatStack : public eng::Component {
public:
    const char* typeName() const override { return "CheatStack"; }

    float spacing = 12;
    float padding = 0;  // above the first and below the last
    bool fitHeight = true;

    // Lays the children out now (also done every tick).
    void Arrange();

protected:
    void onTick(float dt) override {
        (void)dt;
        Arrange();
    }
};

}  // namespace decider
