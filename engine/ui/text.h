// Text: a label drawn in its object's rectangle with a TTF font. Sizes are reference units;
// the text is laid out and rasterised at the pixel size it is drawn at (font size x the
// canvas scale x the object's scale), so it is sharp at any canvas scale, and placed on whole
// pixels. The layout is kept until the text, a setting, the drawn scale or the rectangle's
// size changes; rasterised runs are shared through the UI system's run cache, so a frame
// with unchanged text renders nothing. Colour, alpha and tint cost nothing.
//
// Rich text (on by default): <b>bold</b> and <color=#RRGGBB>colour</color> (or a few colour
// names) nest; other tags show as typed. Any Unicode the font holds works (DejaVu Sans covers
// Vietnamese). Lines break at spaces and '\n'; with wrapping off they run on. Vertical
// truncation drops lines that do not fit below the first. Best fit shrinks the font, between
// minFontSize and fontSize, until the text fits.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/font_cache.h"
#include "engine/render/texture.h"
#include "engine/ui/detail/text_layout.h"
#include "engine/ui/event.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

// What a text field shows over its text: a caret, a selection (byte offsets into the text).
struct TextEditView {
    std::size_t caret = 0;
    std::size_t anchor = 0;  // the selection runs between anchor and caret
    bool showCaret = true;
    Color caretColor{0.1f, 0.1f, 0.1f, 1};
    Color selectionColor{0.55f, 0.75f, 1.0f, 0.6f};
    float caretWidth = 3;  // reference units (at least one pixel)
    bool operator==(const TextEditView&) const = default;
};

class Text : public Graphic {
public:
    const char* typeName() const override { return "Text"; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // Raised after the text or a setting that changes how it is laid out (font, size,
    // alignment, overflow, rich text, spacing, best fit) changed; colour and tint do not.
    // For those that place things around the text and want no per-tick look at it.
    Event<>& onTextChanged() { return onTextChanged_; }
    const std::string& fontPath() const { return fontPath_; }
    void setFontPath(std::string path);
    // Empty: SDL_ttf's synthetic bold of the regular font.
    const std::string& boldFontPath() const { return boldFontPath_; }
    void setBoldFontPath(std::string path);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor anchor);
    HorizontalOverflow horizontalOverflow() const { return horizontal_; }
    void setHorizontalOverflow(HorizontalOverflow o);
    VerticalOverflow verticalOverflow() const { return vertical_; }
    void setVerticalOverflow(VerticalOverflow o);
    bool richText() const { return rich_; }
    void setRichText(bool on);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing);
    bool bestFit() const { return bestFit_; }
    void setBestFit(bool on);
    int minFontSize() const { return minFontSize_; }
    void setMinFontSize(int size);

    // The size the text wants in reference units: unwrapped, or wrapped at the rectangle's
    // width when wrapping is on.
    Vec2 preferredSize();
    // The text without rich-text tags.
    std::string plainText() const;

    // --- for text fields ---
    void setEditView(std::optional<TextEditView> view);
    const std::optional<TextEditView>& editView() const { return edit_; }
    // The byte offset of the text nearest to a world point.
    std::size_t byteIndexAt(Vec2 world);

    // Layouts made so far (tests check that unchanged text is not laid out again).
    int layoutCount() const { return layouts_; }
    // The layout of the last frame, or null.
    const TextLayout* lastLayout() const { return cache_ ? &cache_->layout : nullptr; }

    void paint(PaintContext& context) override;
    // None while edited: the caret blinks and the line scrolls as it is painted.
    std::optional<std::uint64_t> pictureKey(const UiNode& node) const override;

private:
    friend void registerUiComponents(ComponentRegistry&);
    struct Cached {
        std::string text;
        int version = 0;
        float kx = 0, ky = 0;
        Vec2 size;
        int pixelSize = 0;
        TextLayout layout;
        std::vector<std::shared_ptr<Texture>> runs;  // rasterised on first draw, one per laid run
        bool rastered = false;
    };
    const TextLayout& ensureLayout(FontCache& fonts, float kx, float ky, Vec2 size);
    TextLayout makeLayout(FontCache& fonts, int pixelSize, float kx, float ky, Vec2 size,
                          bool wrapOverride) const;
    FontFace face(FontCache& fonts, int pixelSize, bool bold) const;
    std::string faceKey(int pixelSize, bool bold) const;
    void changed() {
        ++version_;
        onTextChanged_.invoke();
    }

    std::string text_;
    std::string fontPath_ = kDefaultFontPath;
    std::string boldFontPath_ = kDefaultBoldFontPath;
    int fontSize_ = 40;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalOverflow horizontal_ = HorizontalOverflow::Wrap;
    VerticalOverflow vertical_ = VerticalOverflow::Truncate;
    bool rich_ = true;
    float lineSpacing_ = 1;
    bool bestFit_ = false;
    int minFontSize_ = 10;

    int version_ = 0;
    int layouts_ = 0;
    std::unique_ptr<Cached> cache_;
    std::optional<TextEditView> edit_;
    Event<> onTextChanged_;
    float editScroll_ = 0;  // pixels the edited line is shifted left to keep the caret in view
};

}  // namespace eng::ui
