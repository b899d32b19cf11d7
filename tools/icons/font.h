// A TrueType or colour-bitmap font opened through SDL_ttf, rendering UTF-8 text to images.
// SDL_ttf shapes with HarfBuzz, which is what turns a pair of regional indicators into one
// flag glyph; looking glyphs up one by one would give two letters instead.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/image/image.h"

typedef struct _TTF_Font TTF_Font;

namespace icons {

// Holds SDL_ttf open for as long as it lives; make one before opening fonts.
class TtfSession {
public:
    TtfSession();
    ~TtfSession();
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

class Font {
public:
    // nullopt (logged) when the file is missing or not a font.
    static std::optional<Font> open(const std::filesystem::path& path, int pointSize);

    // Blended (anti-aliased, with alpha) rendering; colour fonts keep their own colours.
    // nullopt (logged) when nothing can be rendered.
    std::optional<eng::Image> render(std::string_view utf8, eng::Rgba colour = {255, 255, 255, 255}) const;
    // Width in pixels the text would take, or -1.
    int measure(std::string_view utf8) const;

private:
    struct Closer {
        void operator()(TTF_Font* font) const;
    };
    explicit Font(TTF_Font* font) : font_(font) {}
    std::unique_ptr<TTF_Font, Closer> font_;
};

}  // namespace icons
