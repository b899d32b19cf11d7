/*
 * Lays out a string at the pixel size it will be drawn at, rasterises the runs and paints them,
 * with a selection and caret while an edit view is set. Setting changes raise version_;
 * ensureLayout compares that, the text, the scale and the rectangle size with cache_ and lays out
 * again when one differs. paint fetches the textures on a layout's first draw, and byteIndexAt
 * uses the same cache plus the editScroll_ left by paint. preferredSize builds a throwaway layout
 * instead.
 */
#include "engine/ui/text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <typeinfo>

#include "engine/core/utf8.h"
#include "engine/render/picture_key.h"
#include "engine/render/renderer.h"
#include "engine/ui/detail/still_picture.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

// Leaves version_ alone: ensureLayout compares the text itself and pictureKey hashes it, so both
// notice the change.
void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    onTextChanged_.invoke();
}

namespace {

// The result tells a setter whether to call changed(), so setting an equal value neither drops the
// cached layout nor raises onTextChanged_.
template <class T>
bool assign(T& member, T value) {
    if (member == value) return false;
    member = std::move(value);
    return true;
}

}  // namespace

void Text::setFontPath(std::string v) {
    if (assign(fontPath_, std::move(v))) changed();
}
void Text::setBoldFontPath(std::string v) {
    if (assign(boldFontPath_, std::move(v))) changed();
}
void Text::setFontSize(int v) {
    if (assign(fontSize_, std::move(v))) changed();
}
void Text::setAlignment(TextAnchor v) {
    if (assign(alignment_, std::move(v))) changed();
}
void Text::setHorizontalOverflow(HorizontalOverflow v) {
    if (assign(horizontal_, std::move(v))) changed();
}
void Text::setVerticalOverflow(VerticalOverflow v) {
    if (assign(vertical_, std::move(v))) changed();
}
void Text::setRichText(bool v) {
    if (assign(rich_, std::move(v))) changed();
}
void Text::setLineSpacing(float v) {
    if (assign(lineSpacing_, std::move(v))) changed();
}
void Text::setBestFit(bool v) {
    if (assign(bestFit_, std::move(v))) changed();
}
void Text::setMinFontSize(int v) {
    if (assign(minFontSize_, std::move(v))) changed();
}

std::optional<std::uint64_t> Text::pictureKey(const UiNode& node) const {
    // A derived class may paint something else, so the exact type is required.
    if (edit_ || typeid(*this) != typeid(Text)) return std::nullopt;
    PictureKey key(0x7e47);
    addNode(key, node);
    key.add(color_).add(tint_).add(version_);
    key.add(static_cast<std::uint64_t>(std::hash<std::string>{}(text_))).add(static_cast<int>(text_.size()));
    return key.value();
}

std::string Text::plainText() const {
    if (!rich_) return text_;
    std::string out;
    for (const TextSpan& s : parseRichText(text_)) out += s.text;
    return out;
}

void Text::setEditView(std::optional<TextEditView> view) {
    // Back to zero, so the next edit starts at the left and byteIndexAt adds no stale shift.
    if (!view) editScroll_ = 0;
    edit_ = view;
}

// Key for sharing rasterised runs. With no bold font, "a.ttf" at 20 pixels gives "a.ttf|20" for
// regular and "a.ttf|20|b" for bold; without the suffix both would share one texture.
std::string Text::faceKey(int pixelSize, bool bold) const {
    const bool synthetic = bold && boldFontPath_.empty();
    return (bold && !synthetic ? boldFontPath_ : fontPath_) + '|' + std::to_string(pixelSize) +
           (synthetic ? "|b" : "");
}

// Falls back to the regular font with the synthetic flag set when the bold path is empty or yields
// no font.
FontFace Text::face(FontCache& fonts, int pixelSize, bool bold) const {
    if (bold && !boldFontPath_.empty())
        if (TTF_Font* f = fonts.font(boldFontPath_, pixelSize)) return {f, false};
    return {fonts.font(fontPath_, pixelSize), bold};
}

// Works in pixels and takes absolute sizes, so a negative extent still gives a positive width and
// height. It leaves cache_ alone, which lets best fit call it for trial sizes.
TextLayout Text::makeLayout(FontCache& fonts, int pixelSize, float kx, float ky, Vec2 size,
                            bool wrapOverride) const {
    std::vector<TextSpan> spans;
    if (rich_)
        spans = parseRichText(text_);
    else if (!text_.empty())
        spans.push_back({text_, {}});
    TextLayoutSettings settings;
    settings.width = std::fabs(size.x) * kx;
    settings.height = std::fabs(size.y) * ky;
    // A text being edited scrolls sideways instead of wrapping.
    settings.wrap = horizontal_ == HorizontalOverflow::Wrap && !wrapOverride && !edit_;
    settings.truncate = vertical_ == VerticalOverflow::Truncate;
    settings.alignment = alignment_;
    settings.lineSpacing = lineSpacing_;
    return layoutText(spans, face(fonts, pixelSize, false), face(fonts, pixelSize, true), settings);
}

const TextLayout& Text::ensureLayout(FontCache& fonts, float kx, float ky, Vec2 size) {
    const bool editing = edit_.has_value();
    // Adding 1 << 30 sets edited layouts apart from unedited ones: editing turns wrapping off, so
    // a layout made before it began must not be reused.
    if (cache_ && cache_->text == text_ && cache_->version == version_ + (editing ? 1 << 30 : 0) &&
        cache_->kx == kx && cache_->ky == ky && cache_->size == size)
        return cache_->layout;
    auto next = std::make_unique<Cached>();
    next->text = text_;
    next->version = version_ + (editing ? 1 << 30 : 0);
    next->kx = kx, next->ky = ky, next->size = size;
    ++layouts_;
    int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * ky)));
    if (bestFit_) {
        // The largest size in [min, fontSize] that fits; binary search on whole pixels.
        int lo = std::max(
            1, static_cast<int>(std::lround(static_cast<float>(std::min(minFontSize_, fontSize_)) * ky)));
        int hi = pixels;
        while (lo < hi) {
            // Rounding up guarantees progress: with lo 10 and hi 11, mid is 11 and either branch
            // ends the loop, while a mid of 10 could set lo to 10 forever. If even the smallest
            // size overflows, it is used anyway.
            const int mid = (lo + hi + 1) / 2;
            if (makeLayout(fonts, mid, kx, ky, size, false).overflows)
                hi = mid - 1;
            else
                lo = mid;
        }
        pixels = lo;
    }
    next->pixelSize = pixels;
    next->layout = makeLayout(fonts, pixels, kx, ky, size, false);
    // This also discards the old texture list and ends the life of layout references handed out
    // earlier.
    cache_ = std::move(next);
    return cache_->layout;
}

// Measures at fontSize_, without the best-fit search. The result is divided by the scale, so a
// block 300 pixels wide at kx 1.5 gives 200; a zero scale counts as 1 to keep that division valid.
Vec2 Text::preferredSize() {
    Renderer* renderer = world().system<Renderer>();
    if (!renderer) renderer = &world().systemOrAdd<Renderer>();
    const Vec3 s = object().lossyScale();
    const float kx = std::fabs(s.x) > 0 ? std::fabs(s.x) : 1, ky = std::fabs(s.y) > 0 ? std::fabs(s.y) : 1;
    const Vec2 size = rectTransform() ? rectTransform()->size() : Vec2{};
    const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * ky)));
    const bool unwrapped = horizontal_ != HorizontalOverflow::Wrap;
    // The huge height keeps vertical truncation from dropping lines that should be measured.
    const TextLayout layout = makeLayout(renderer->fonts(), pixels, kx, ky, {size.x, 1e6f}, unwrapped);
    return {static_cast<float>(layout.blockWidth) / kx, static_cast<float>(layout.blockHeight) / ky};
}

std::size_t Text::byteIndexAt(Vec2 world) {
    Renderer& renderer = this->world().systemOrAdd<Renderer>();
    const Vec3 s = object().lossyScale();
    const float kx = std::fabs(s.x) > 0 ? std::fabs(s.x) : 1, ky = std::fabs(s.y) > 0 ? std::fabs(s.y) : 1;
    const Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    const TextLayout& layout = ensureLayout(renderer.fonts(), kx, ky, r.size);
    const Vec2 local = object().inverseTransformPoint(world);
    // Layout y runs down from the top edge, local y runs up. Adding editScroll_ undoes paint's
    // shift: at kx 2, a point 20 units from the left with a scroll of 10 asks for pixel 50.
    return layout.byteAt({(local.x - r.min.x) * kx + editScroll_, (r.max().y - local.y) * ky});
}

void Text::paint(PaintContext& context) {
    Color base = drawColor();
    base.a *= context.node().group.alpha;
    if (base.a <= 0) return;
    const Placement& p = context.node().placement;
    const float kx = std::fabs(p.scale.x), ky = std::fabs(p.scale.y);
    if (kx <= 0 || ky <= 0) return;
    const Rect r = context.rect();
    const TextLayout& layout = ensureLayout(context.draw().fonts(), kx, ky, r.size);
    Cached& cache = *cache_;
    // Entries match layout.runs by index, so a null texture keeps its place and is skipped when
    // drawing.
    if (!cache.rastered) {
        TextRunCache& runs = world().systemOrAdd<UiSystem>().textRuns();
        cache.runs.clear();
        for (const LaidRun& run : layout.runs) {
            const FontFace& f = run.style.bold ? layout.bold : layout.regular;
            cache.runs.push_back(runs.get(f, faceKey(cache.pixelSize, run.style.bold), run.text));
        }
        cache.rastered = true;
    }

    const Vec2 topLeft{r.min.x, r.max().y};
    // Turns layout pixels, counted right and down from the top left, into rectangle units with y
    // up; at kx 2, pixel 30 lies 15 units in.
    auto local = [&](float px, float py) { return topLeft + Vec2{px / kx, -py / ky}; };
    const bool editing = edit_.has_value();
    float scroll = 0;
    if (editing && !layout.lines.empty()) {
        // Keep the caret inside the rectangle by shifting the line.
        const float width = std::fabs(r.size.x) * kx;
        const float caretX = layout.caretPosition(edit_->caret).x;
        const float caretPx = std::max(1.0f, edit_->caretWidth * ky);
        // With width 200, caret width 4 and the caret at 250, the scroll becomes 54 and the caret
        // sits at 196, flush with the right edge.
        if (caretX - editScroll_ > width - caretPx) editScroll_ = caretX - width + caretPx;
        if (caretX - editScroll_ < 0) editScroll_ = caretX;
        const float widest = static_cast<float>(layout.blockWidth);
        // Pulls the line back after text is deleted; a line that fits together with the caret gets
        // 0.
        editScroll_ = std::clamp(editScroll_, 0.0f, std::max(0.0f, widest - width + caretPx));
        scroll = editScroll_;
        context.pushClip(r);
    }
    // Drawn before the runs so the glyphs lie over the highlight.
    if (editing && edit_->caret != edit_->anchor) {
        const std::size_t a = std::min(edit_->caret, edit_->anchor),
                          b = std::max(edit_->caret, edit_->anchor);
        Color c = edit_->selectionColor;
        c.a *= context.node().group.alpha;
        for (const LaidLine& line : layout.lines) {
            if (b < line.byteStart || a > line.byteEnd) continue;
            const float x0 = layout.caretPosition(std::max(a, line.byteStart)).x - scroll;
            const float x1 = layout.caretPosition(std::min(b, line.byteEnd)).x - scroll;
            const float y = static_cast<float>(line.y);
            const Vec2 tl = local(x0, y), br = local(x1, y + static_cast<float>(layout.fontHeight));
            context.fillRect({{tl.x, br.y}, {br.x - tl.x, tl.y - br.y}}, c);
        }
    }
    for (std::size_t li = 0; li < layout.lines.size(); ++li) {
        const LaidLine& line = layout.lines[li];
        for (int ri = line.firstRun; ri < line.firstRun + line.runCount; ++ri) {
            const auto i = static_cast<std::size_t>(ri);
            const LaidRun& run = layout.runs[i];
            if (!cache.runs[i]) continue;
            Color c = base;
            // A tag's colour replaces the label's own but still takes the tint, and base.a already
            // includes the group alpha.
            if (run.style.hasColor) {
                const Color t = tint();
                c = {run.style.color.r * t.r, run.style.color.g * t.g, run.style.color.b * t.b,
                     run.style.color.a * base.a};
            }
            const float x = static_cast<float>(line.x + run.x) - scroll;
            const float y = static_cast<float>(line.y + run.yOffset);
            context.drawTextureAtPixelSize(*cache.runs[i], local(x, y), c);
        }
    }
    if (editing && edit_->showCaret) {
        const Vec2 at = layout.lines.empty() ? Vec2{} : layout.caretPosition(edit_->caret);
        const float x = at.x - scroll;
        float lineTop = at.y;
        if (layout.lines.empty()) {
            // Nothing typed yet: where the first character would go.
            const int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
            const float w = std::fabs(r.size.x) * kx, h = std::fabs(r.size.y) * ky;
            const float fh = static_cast<float>(layout.regular.height());
            lineTop = row == 0 ? 0 : row == 1 ? std::round((h - fh) * 0.5f) : h - fh;
            const float cx = column == 0 ? 0 : column == 1 ? std::round(w * 0.5f) : w;
            const float cw = std::max(1.0f, std::round(edit_->caretWidth * ky));
            const Vec2 tl = local(cx, lineTop), br = local(cx + cw, lineTop + fh);
            Color c = edit_->caretColor;
            c.a *= context.node().group.alpha;
            context.fillRect({{tl.x, br.y}, {br.x - tl.x, tl.y - br.y}}, c);
        } else {
            const float cw = std::max(1.0f, std::round(edit_->caretWidth * ky));
            const Vec2 tl = local(x, lineTop),
                       br = local(x + cw, lineTop + static_cast<float>(layout.fontHeight));
            Color c = edit_->caretColor;
            c.a *= context.node().group.alpha;
            context.fillRect({{tl.x, br.y}, {br.x - tl.x, tl.y - br.y}}, c);
        }
    }
    if (editing) context.popClip();
}

}  // namespace eng::ui
