/*
 * Wraps SDL_ttf so that its library state and font handles are released by destructors. A
 * TtfSession must be alive and ok before Font::open is called, and must outlive the fonts, since
 * closing a font after TTF_Quit is not allowed.
 */
#include "tools/icons/font.h"

#include <SDL_ttf.h>

#include "engine/core/log.h"
#include "engine/image/sdl_surface.h"

namespace icons {

TtfSession::TtfSession() {
    ok_ = TTF_Init() == 0;
    if (!ok_) eng::logError("icons: TTF_Init failed: ", TTF_GetError());
}

TtfSession::~TtfSession() {
    // SDL_ttf counts its initialisations, so only one that succeeded may be matched by a quit.
    if (ok_) TTF_Quit();
}

void Font::Closer::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

std::optional<Font> Font::open(const std::filesystem::path& path, int pointSize) {
    TTF_Font* font = TTF_OpenFont(path.string().c_str(), pointSize);
    if (!font) {
        eng::logError("icons: cannot open font ", path.string(), ": ", TTF_GetError());
        return std::nullopt;
    }
    return Font(font);
}

std::optional<eng::Image> Font::render(std::string_view utf8, eng::Rgba colour) const {
    // A string_view need not end in a NUL, which the C call requires, hence the copy; measure does
    // the same.
    const std::string text(utf8);
    eng::SurfacePtr surface(
        TTF_RenderUTF8_Blended(font_.get(), text.c_str(), SDL_Color{colour.r, colour.g, colour.b, colour.a}));
    if (!surface) {
        eng::logError("icons: cannot render '", text, "': ", TTF_GetError());
        return std::nullopt;
    }
    return eng::imageFromSurface(*surface);
}

int Font::measure(std::string_view utf8) const {
    const std::string text(utf8);
    int w = 0;
    int h = 0;
    return TTF_SizeUTF8(font_.get(), text.c_str(), &w, &h) == 0 ? w : -1;
}

}  // namespace icons
