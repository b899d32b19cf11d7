/*
 * Opens fonts on demand and turns text into images with them. rasterize() gets its font from
 * font(), which starts SDL_ttf before the first open and answers repeated requests from the map.
 * The destructor undoes both steps.
 */
#include "engine/render/font_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"
#include "engine/image/sdl_surface.h"

namespace eng {

FontCache::~FontCache() {
    // The fonts have to be closed while SDL_ttf still runs, so TTF_Quit() comes last.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (started_) TTF_Quit();
}

TTF_Font* FontCache::font(const std::string& path, int pointSize) {
    if (pointSize <= 0) return nullptr;
    const auto key = std::make_pair(path, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // A failed start leaves no entry in the map, so the next call tries again.
    if (!started_) {
        if (TTF_Init() != 0) {
            logError("render: cannot start SDL_ttf: ", TTF_GetError());
            return nullptr;
        }
        started_ = true;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), pointSize);
    if (!f) logWarning("render: cannot open font ", path, " at ", pointSize, " pt: ", TTF_GetError());
    // Null is stored as well: a file that failed ends at the lookup from then on.
    fonts_[key] = f;
    return f;
}

std::optional<Image> FontCache::rasterize(const std::string& path, int pointSize, std::string_view utf8,
                                          TextAlign align) {
    if (utf8.empty()) return std::nullopt;
    TTF_Font* f = font(path, pointSize);
    if (!f) return std::nullopt;
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                            : TTF_WRAPPED_ALIGN_RIGHT);
    const std::string text(utf8);  // SDL_ttf wants a terminated string
    // Wrap length 0: break at newlines only.
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
    // Counts each call into SDL_ttf, even one that returned no surface.
    ++rasterCount_;
    if (!surface) {
        logWarning("render: cannot render text: ", TTF_GetError());
        return std::nullopt;
    }
    auto image = imageFromSurface(*surface);
    if (image && image->empty()) return std::nullopt;
    return image;
}

}  // namespace eng
