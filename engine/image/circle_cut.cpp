#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/image/image.h"

namespace eng {

// Distances are measured from pixel centres (x + 0.5, y + 0.5) to the picture's centre, so the
// circle sits symmetrically: measured from pixel corners it would lean half a pixel to the
// top left and lose its rim on the right and bottom edges.
//
// Across the rim band [r, r + t) alpha falls linearly with distance, from the source alpha at r
// to 0 at r + t. Linear is what the coverage of a pixel by a disc edge does, so a band of one
// or two pixels reads as a clean anti-aliased edge rather than a blur.
Image circleCut(const Image& square, float antiAliasThickness) {
    if (square.width() != square.height()) throw std::invalid_argument("circleCut: picture is not square");
    if (!(antiAliasThickness >= 0.0f)) throw std::invalid_argument("circleCut: negative rim thickness");
    const int side = square.width();
    Image result(side, side);
    const int radius = side / 2;
    const double centre = side / 2.0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            if (d < radius) {
                result.at(x, y) = square.at(x, y);
            } else if (d < radius + antiAliasThickness) {
                const double factor = std::clamp(1.0 - (d - radius) / antiAliasThickness, 0.0, 1.0);
                Rgba p = square.at(x, y);
                p.a = static_cast<std::uint8_t>(std::lround(p.a * factor));
                result.at(x, y) = p.a == 0 ? kTransparent : p;
            }
        }
    }
    return result;
}

}  // namespace eng
