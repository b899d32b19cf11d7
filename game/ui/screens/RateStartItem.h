// One star of the rating notice: lit (clRate) or unlit (clNormal), worth `point` (1 for the
// leftmost). It sits on a button the notice listens to.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"

namespace decider {

class RateStartItem : public eng::Component {
public:
    const char* typeName() const override { return "RateStartItem"; }

    // Editor-set.
    eng::Handle<eng::ui::Image> imgIcon;
    eng::Color clNormal{0.9f, 0.93f, 0.91f, 1};
    eng::Color clRate{1, 0.69f, 0.23f, 1};

    int Point() const { return point; }
    bool IsRated() const { return rated; }

    // Worth p, unlit.
    void InitData(int p);
    void SetRate(bool rate);

private:
    int point = 0;
    bool rated = false;
};

}  // namespace decider
