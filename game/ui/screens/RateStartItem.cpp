/*
 * Keeps a star's rated flag and icon colour in step, even when no icon is set.
 */
#include "game/ui/screens/RateStartItem.h"

namespace decider {

void RateStartItem::InitData(int p) {
    point = p;
    SetRate(false);
}

void RateStartItem::SetRate(bool rate) {
    rated = rate;
    if (eng::ui::Image* icon = imgIcon.get()) icon->setColor(rate ? clRate : clNormal);
}

}  // namespace decider
