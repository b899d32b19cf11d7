// The start countdown: v one-second steps (3, 2, 1), then the word "Start", then OnComplete.
// Each number comes with a copy of it that grows and fades out over the step.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/world_text.h"
#include "engine/tween/tween_ref.h"

namespace decider {

class CommonCounterStart : public eng::Component {
public:
    const char* typeName() const override { return "CommonCounterStart"; }

    eng::Handle<eng::WorldText> tmpCount;
    eng::Handle<eng::WorldText> tmpEffect;

    // Shows the countdown's object, counts v steps of one second of scaled time, shows
    // "Start" for 0.2 s, hides the object again and calls OnComplete.
    void StartCount(int v, std::function<void()> OnComplete);
    void PauseMatch(bool pause);
    void Clear();
    bool IsCounting() const { return mySeq.isActive(); }

private:
    void setText(const eng::Handle<eng::WorldText>& text, const std::string& value);
    void killEffect();

    eng::Sequence mySeq;
};

}  // namespace decider
