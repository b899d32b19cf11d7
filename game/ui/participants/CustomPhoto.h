// The pieces of the custom photo pipeline that do not need the editor.
#pragma once

#include <cstddef>
#include <string>

#include "engine/device/image_cropper.h"
#include "engine/image/image.h"

namespace decider {

// The stored icon's side.
inline constexpr int kCustomIconSide = 128;

// A new picture of `width` x `height` with `source` scaled to fill it. Throws
// std::invalid_argument for an empty source or a size below 1.
eng::Image ResizeTexture(const eng::Image& source, int width, int height);

// What the cropping view is asked for: a fixed square under a circular window, transparent
// outside it, the result readable, no extra buttons.
eng::CropSettings PhotoCropSettings();

// The analytics event of an upload that brought the catalogue to `count` entries.
std::string PhotoEventName(std::size_t count);

}  // namespace decider
