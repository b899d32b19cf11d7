#include <cmath>

#include "engine/physics/collider_2d.h"

namespace eng {

std::vector<Vec2> ringContainerPoints(float radius, int segments, int gapSegments, float gapCenterDegrees) {
    std::vector<Vec2> points;
    if (segments < 3 || gapSegments < 0 || gapSegments > segments - 1) return points;
    // Double precision so the vertices do not depend on how the compiler treats float trig.
    const double pi = 3.14159265358979323846;
    const double step = 2.0 * pi / segments;
    // From the gap's clockwise edge all the way round, clockwise, to its other edge.
    const double start = gapCenterDegrees * pi / 180.0 - gapSegments * step / 2.0;
    const int count = gapSegments == 0 ? segments : segments - gapSegments + 1;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double a = start - i * step;
        points.push_back(
            {static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a))});
    }
    return points;
}

}  // namespace eng
