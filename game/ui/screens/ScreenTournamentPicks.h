// The tournament set-up's picked entrants as the editor's grid draws them: each a round icon
// (flag, avatar or photo; the none icon for a typed name) and its name, in pick order, laid out
// in as many columns as it takes for all of them to fit the area.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace decider {

// Replaces the area's children with one chip per name.
void ShowPickedEntrants(eng::Object& area, const std::vector<std::string>& names);

// The grid that fits `count` chips into an area of that size: columns, and each row's height.
struct PickedGrid {
    int columns = 2;
    float rowHeight = 0;
};
PickedGrid FitPickedGrid(int count, eng::Vec2 area);

}  // namespace decider
