#include "game/cheat/CheatActiveButton.h"

#include "game/cheat/SCheatTool.h"

namespace decider {

bool CheatActiveButton::handlesPointer(eng::PointerEventType type) const {
    return type == eng::PointerEventType::Down || type == eng::PointerEventType::Up;
}

void CheatActiveButton::onPointer(const eng::ui::PointerEventData& event) {
    if (event.type == eng::PointerEventType::Down) {
        isHoldDown = true;
    } else {
        Reset();
    }
}

void CheatActiveButton::onTick(float dt) {
    if (!isHoldDown) return;
    cacheTime += dt;
    // A hair of slack: 180 ticks of 1/60 s add up to a little under 3 in floats.
    if (cacheTime + 1e-4f < TIME_TO_ACTIVE) return;
    if (SCheatTool* tool = SCheatTool::Instance()) tool->ShowCheatButton();
    Reset();
}

}  // namespace decider
