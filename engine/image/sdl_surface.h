// Bridges between images and SDL surfaces, for the decoders and encoders of SDL_image and for
// text and emoji rendered by SDL_ttf. Kept out of image.h so image users need no SDL header.
#pragma once

#include <memory>
#include <optional>

#include "engine/image/image.h"

struct SDL_Surface;

namespace eng {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Copies a surface of any pixel format into an image; a colour key becomes alpha 0.
// nullopt (logged) when SDL cannot convert the format.
std::optional<Image> imageFromSurface(SDL_Surface& surface);

// A new RGBA32 surface owning a copy of the pixels; null (logged) when SDL cannot make it.
SurfacePtr surfaceFromImage(const Image& image);

}  // namespace eng
