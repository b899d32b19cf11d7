// The console's hidden hold area: held down for TIME_TO_ACTIVE seconds of game time, it shows
// the floating console button again. Game time stands still while the time scale is 0, so
// the hold does not advance in a paused match.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace decider {

class CheatActiveButton : public eng::Component, public eng::ui::PointerHandler {
public:
    static constexpr float TIME_TO_ACTIVE = 3.0f;

    const char* typeName() const override { return "CheatActiveButton"; }

    bool isHoldDown = false;
    float cacheTime = 0;  // seconds of game time held so far

    void Reset() {
        isHoldDown = false;
        cacheTime = 0;
    }

    bool handlesPointer(eng::PointerEventType type) const override;
    void onPointer(const eng::ui::PointerEventData& event) override;

protected:
    void onCreate() override { Reset(); }
    void onTick(float dt) override;
};

}  // namespace decider
