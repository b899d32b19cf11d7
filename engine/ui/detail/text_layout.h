// Private to engine/ui: rich-text parsing and line layout for Text, in pixels at the size the
// text is drawn. Lines break at spaces (a word longer than the line breaks between code
// points) and at '\n'; spaces where a line wraps are dropped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

typedef struct _TTF_Font TTF_Font;

namespace eng::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextSpanStyle {
    bool bold = false;
    bool hasColor = false;
    Color color;
    bool operator==(const TextSpanStyle&) const = default;
};

struct TextSpan {
    std::string text;
    TextSpanStyle style;
};

// Tags: <b>...</b>, <color=#RRGGBB> or <color=#RRGGBBAA> or <color=red> (a few names)
// ...</color>; they nest. A tag that is not one of these, or is malformed, stays as text;
// closing tags without an opening one are dropped.
std::vector<TextSpan> parseRichText(std::string_view text);

// One font as used for one style.
struct FontFace {
    TTF_Font* font = nullptr;
    bool syntheticBold = false;  // no bold file: SDL_ttf's bold style on the regular font
    int width(std::string_view utf8) const;
    int ascent() const;
    int height() const;
    int lineSkip() const;
};

struct TextLayoutSettings {
    float width = 0;  // the rectangle, pixels
    float height = 0;
    bool wrap = true;
    bool truncate = true;  // drop lines below the rectangle (the first line always stays)
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
};

struct LaidRun {
    std::string text;
    TextSpanStyle style;
    int x = 0;  // from the line's start
    int width = 0;
    int yOffset = 0;            // from the line's top to the run's picture top
    std::size_t byteStart = 0;  // in the plain text
};

struct LaidLine {
    int x = 0;  // from the rectangle's left, after alignment
    int y = 0;  // from the rectangle's top
    int width = 0;
    std::size_t byteStart = 0, byteEnd = 0;  // plain-text bytes the line shows
    int firstRun = 0, runCount = 0;
};

struct TextLayout {
    std::string plain;  // the text without tags
    std::vector<LaidRun> runs;
    std::vector<LaidLine> lines;
    int lineHeight = 0;
    int fontHeight = 0;
    int blockWidth = 0;  // the widest line
    int blockHeight = 0;
    bool overflows = false;  // wider or taller than the rectangle, or truncated
    FontFace regular, bold;

    // For editing plain text: where the caret for a byte offset goes (pixels from the
    // rectangle's top-left: x, line top), and the offset nearest to a point.
    Vec2 caretPosition(std::size_t byte) const;
    std::size_t byteAt(Vec2 pixel) const;
    int lineOf(std::size_t byte) const;
};

TextLayout layoutText(const std::vector<TextSpan>& spans, const FontFace& regular, const FontFace& bold,
                      const TextLayoutSettings& settings);

}  // namespace eng::ui
