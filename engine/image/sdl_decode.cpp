/*
 * Decodes WebP, BMP and GIF bytes through SDL_image into an Image, and turns each failure into an
 * Error that starts with the format name.
 */
#include <SDL.h>
#include <SDL_image.h>

#include "engine/image/detail/decode_parts.h"
#include "engine/image/sdl_surface.h"

namespace eng::detail {

Result<Image> decodeWithSdlImage(std::span<const std::byte> bytes, const std::string& format) {
    const char* type = format == "webp"  ? "WEBP"
                       : format == "bmp" ? "BMP"
                       : format == "gif" ? "GIF"
                                         : nullptr;
    if (!type) return Error{format + ": no decoder"};
    // SDL takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) return Error{format + ": too large"};
    // The stream reads the caller's bytes in place; the 1 passed to the load closes it, also when
    // loading fails.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return Error{format + ": " + SDL_GetError()};
    // Typed, so a damaged file is never handed on to a guessing loader of another format.
    SurfacePtr surface(IMG_LoadTyped_RW(stream, 1, type));
    if (!surface) return Error{format + ": " + IMG_GetError()};
    auto image = imageFromSurface(*surface);
    if (!image || image->empty()) return Error{format + ": cannot convert the decoded pixels"};
    return std::move(*image);
}

}  // namespace eng::detail
