/*
 * Moves pictures between files or memory and Image by way of SDL surfaces. Both loading routes end
 * in one helper that takes over the decoded surface, logs a failure and converts the rest; saving
 * goes the other way, through a temporary file that is removed if writing or renaming fails.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <system_error>

#include "engine/core/log.h"
#include "engine/image/image.h"
#include "engine/image/sdl_surface.h"

namespace eng {
namespace {

std::optional<Image> fromDecoded(SDL_Surface* decoded, const std::string& what) {
    // Owned from here on, so every return below frees the surface.
    SurfacePtr surface(decoded);
    if (!surface) {
        logWarning("image: cannot decode ", what, ": ", IMG_GetError());
        return std::nullopt;
    }
    auto image = imageFromSurface(*surface);
    if (image && image->empty()) {
        logWarning("image: ", what, " has no pixels");
        return std::nullopt;
    }
    return image;
}

}  // namespace

std::optional<Image> loadImage(const std::filesystem::path& path) {
    return fromDecoded(IMG_Load(path.string().c_str()), path.string());
}

std::optional<Image> decodeImage(std::span<const std::byte> bytes) {
    if (bytes.empty()) {
        logWarning("image: cannot decode an empty buffer");
        return std::nullopt;
    }
    // SDL takes the length as an int, so a larger size would not survive the cast.
    if (bytes.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) {
        logWarning("image: buffer of ", bytes.size(), " bytes is too large to decode");
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        logWarning("image: cannot open buffer: ", SDL_GetError());
        return std::nullopt;
    }
    // The 1 makes SDL_image close the stream, on failure too. The stream reads the caller's bytes
    // in place, so they must stay valid until this returns.
    return fromDecoded(IMG_Load_RW(stream, 1), "buffer");
}

bool savePng(const Image& image, const std::filesystem::path& path) {
    if (image.empty()) {
        logWarning("image: refusing to save an empty image to ", path.string());
        return false;
    }
    SurfacePtr surface = surfaceFromImage(image);
    if (!surface) return false;
    std::filesystem::path partial = path;
    partial += ".part";
    if (IMG_SavePNG(surface.get(), partial.string().c_str()) != 0) {
        logWarning("image: cannot write ", partial.string(), ": ", IMG_GetError());
        std::error_code ignored;
        // The error_code overload keeps a failed clean-up from throwing; the write error is
        // already logged.
        std::filesystem::remove(partial, ignored);
        return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        logWarning("image: cannot move ", partial.string(), " to ", path.string(), ": ", error.message());
        // Reuses error, which is fine only because its message has been logged above.
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace eng
