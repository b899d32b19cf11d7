/*
 * Allocates the pixel buffer and maps coordinates to its row-major index.
 */
#include "engine/image/image.h"

#include <cassert>
#include <stdexcept>

namespace eng {

Image::Image(int width, int height, Rgba fill) : width_(width), height_(height) {
    // A size such as 0x5 would leave no pixels yet a non-zero height.
    if (width < 0 || height < 0 || (width == 0) != (height == 0)) {
        throw std::invalid_argument("Image: bad size");
    }
    // Widened before multiplying: 50000 x 50000 overflows int.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

Rgba& Image::at(int x, int y) {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    // In an image 4 wide, (1, 2) is pixel 2 * 4 + 1 = 9.
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

const Rgba& Image::at(int x, int y) const {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

}  // namespace eng
