/*
 * Copies pixels between Image and SDL surfaces, in both directions through RGBA32, whose bytes lie
 * in the order r, g, b, a on any machine. Rows are copied one at a time because a surface's pitch
 * may be larger than its width in bytes.
 */
#include "engine/image/sdl_surface.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/log.h"

namespace eng {

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

std::optional<Image> imageFromSurface(SDL_Surface& surface) {
    // The conversion makes a new surface, so the caller's stays as it was and the copy is freed on
    // every return.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) {
        logWarning("image: cannot convert surface: ", SDL_GetError());
        return std::nullopt;
    }
    // A surface without pixels gives an empty Image, not nullopt, so a caller that needs pixels
    // has to check for both.
    if (converted->w <= 0 || converted->h <= 0) return Image();
    Image image(converted->w, converted->h);
    if (SDL_LockSurface(converted.get()) != 0) {
        logWarning("image: cannot lock surface: ", SDL_GetError());
        return std::nullopt;
    }
    // The memcpy relies on Rgba being exactly the four bytes of an RGBA32 pixel, in the same
    // order.
    const auto rowBytes = static_cast<std::size_t>(image.width()) * sizeof(Rgba);
    const auto* source = static_cast<const std::uint8_t*>(converted->pixels);
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(&image.at(0, y),
                    source + static_cast<std::size_t>(y) * static_cast<std::size_t>(converted->pitch),
                    rowBytes);
    }
    SDL_UnlockSurface(converted.get());
    return image;
}

SurfacePtr surfaceFromImage(const Image& image) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        logWarning("image: cannot create surface: ", SDL_GetError());
        return nullptr;
    }
    // A fresh surface does not blend when blitted elsewhere unless asked; keep alpha as data.
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    const auto rowBytes = static_cast<std::size_t>(image.width()) * sizeof(Rgba);
    auto* target = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(target + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
                    &image.at(0, y), rowBytes);
    }
    return surface;
}

}  // namespace eng
