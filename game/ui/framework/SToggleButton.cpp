/*
 * Records the state, then shows the matching look; an unset look is skipped.
 */
#include "game/ui/framework/SToggleButton.h"

namespace decider {

void SToggleButton::Init(bool isOn) {
    isEnable = isOn;
    if (eng::Object* on = gEnable.get()) on->setActive(isOn);
    if (eng::Object* off = gDisable.get()) off->setActive(!isOn);
}

}  // namespace decider
