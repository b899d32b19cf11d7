/*
 * Prepares emoji-like glyph images for use as icons. For a waving flag, the opaque run of each
 * pixel column is measured, the runs are tested for being a bent rectangle, and each column is
 * then resampled to a common height, which takes the wave out. Other glyphs can be trimmed to
 * their opaque box and centred on a coloured square. A nullopt from the flag path means the shape
 * did not qualify, so the caller can choose another treatment.
 */
#include "tools/icons/glyph_shape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/icons/canvas.h"

namespace icons {
namespace {

struct ColumnSpan {
    int x;
    double top;     // first opaque row edge, sub-pixel
    double bottom;  // last opaque row edge (exclusive), sub-pixel
    double height() const { return bottom - top; }
};

// Fully transparent columns are skipped, so x rises through the result but may jump. Transparent
// gaps between a column's first and last opaque rows count as part of its run.
std::vector<ColumnSpan> columnSpans(const eng::Image& glyph) {
    std::vector<ColumnSpan> spans;
    for (int x = 0; x < glyph.width(); ++x) {
        int first = -1;
        int last = -1;
        for (int y = 0; y < glyph.height(); ++y) {
            if (glyph.at(x, y).a > 0) {
                if (first < 0) first = y;
                last = y;
            }
        }
        if (first < 0) continue;
        // A partly covered edge pixel puts the edge inside it, by its coverage.
        const double top = first + 1.0 - glyph.at(x, first).a / 255.0;
        // If the last row is 9 with alpha 51, the edge is 9 + 0.2 = 9.2; at full alpha it is 10.
        // The top mirrors this: first row 3 with alpha 51 gives 3.8.
        const double bottom = last + glyph.at(x, last).a / 255.0;
        spans.push_back({x, top, bottom});
    }
    return spans;
}

// Bilinear at a continuous position (pixel centres at +0.5), in premultiplied form.
eng::Rgba sample(const eng::Image& glyph, double x, double y) {
    // Subtracting half a pixel turns a position into an index between pixel centres; the clamp
    // repeats the border pixels for positions beyond them.
    const double px = std::clamp(x - 0.5, 0.0, glyph.width() - 1.0);
    const double py = std::clamp(y - 0.5, 0.0, glyph.height() - 1.0);
    const int x0 = static_cast<int>(std::floor(px));
    const int y0 = static_cast<int>(std::floor(py));
    const int x1 = std::min(x0 + 1, glyph.width() - 1);
    const int y1 = std::min(y0 + 1, glyph.height() - 1);
    const double fx = px - x0;
    const double fy = py - y0;
    const std::pair<eng::Rgba, double> taps[] = {{glyph.at(x0, y0), (1 - fx) * (1 - fy)},
                                                 {glyph.at(x1, y0), fx * (1 - fy)},
                                                 {glyph.at(x0, y1), (1 - fx) * fy},
                                                 {glyph.at(x1, y1), fx * fy}};
    double r = 0, g = 0, b = 0, a = 0;
    // Colours are weighted by alpha as well as distance, so a transparent neighbour cannot darken
    // the result: opaque red 200 halfway to a transparent pixel stays 200, with alpha 128.
    for (const auto& [p, w] : taps) {
        const double pa = p.a * w;
        r += p.r * pa;
        g += p.g * pa;
        b += p.b * pa;
        a += pa;
    }
    if (a <= 0.0) return eng::kTransparent;
    auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); };
    return {byte(r / a), byte(g / a), byte(b / a), byte(a)};
}

}  // namespace

std::optional<eng::Image> flattenWavingFlag(const eng::Image& glyph, int inset, int supersample) {
    auto spans = columnSpans(glyph);
    if (spans.size() < 8) return std::nullopt;
    std::vector<double> heights;
    for (const auto& s : spans) heights.push_back(s.height());
    // The median is hardly moved by a few short corner columns, and nth_element finds it without a
    // full sort.
    std::nth_element(heights.begin(), heights.begin() + static_cast<long>(heights.size() / 2), heights.end());
    const double median = heights[heights.size() / 2];

    // The body is every column of full height; the cloth's outer columns may be cut short by
    // the wave's anti-aliased corners.
    std::vector<ColumnSpan> body;
    for (const auto& s : spans) {
        if (std::abs(s.height() - median) <= 2.0) body.push_back(s);
    }
    const int bodyWidth = body.empty() ? 0 : body.back().x - body.front().x + 1;
    // The body may have few gaps and must span most of the opaque width. With 100 opaque columns
    // and a body 94 wide, at least 92 columns must be near the median height, and 94 passes the 90
    // needed. A disc fails, as few of its columns share a height.
    const bool rectangle = bodyWidth > 0 && static_cast<double>(body.size()) >= 0.97 * bodyWidth &&
                           static_cast<double>(bodyWidth) >= 0.9 * static_cast<double>(spans.size());
    if (!rectangle) return std::nullopt;

    const int width = bodyWidth - 2 * inset;
    const int height = static_cast<int>(std::lround(median)) - 2 * inset;
    if (width < 8 || height < 8) return std::nullopt;

    // Columns missing from the body borrow their right neighbour's run.
    const int firstX = body.front().x;
    std::vector<ColumnSpan> byColumn(static_cast<std::size_t>(bodyWidth));
    // One pass from the right, with next stopping at the first body column at or beyond x. With
    // body columns 10, 11 and 13, column 12 takes the run of 13. The rightmost column is itself in
    // the body, so a neighbour is always found.
    for (int x = bodyWidth - 1, next = static_cast<int>(body.size()) - 1; x >= 0; --x) {
        while (next > 0 && body[static_cast<std::size_t>(next - 1)].x >= firstX + x) --next;
        byColumn[static_cast<std::size_t>(x)] = body[static_cast<std::size_t>(next)];
    }
    // Blends top and height between neighbouring columns, so the sampled edge follows the wave
    // smoothly instead of stepping at each pixel.
    auto spanAt = [&](double x) {
        const double position = std::clamp(x - 0.5 - firstX, 0.0, bodyWidth - 1.0);
        const auto i = static_cast<std::size_t>(std::floor(position));
        const auto j = std::min(i + 1, byColumn.size() - 1);
        const double f = position - static_cast<double>(i);
        return std::pair{byColumn[i].top * (1 - f) + byColumn[j].top * f,
                         byColumn[i].height() * (1 - f) + byColumn[j].height() * f};
    };

    eng::Image flat(width * supersample, height * supersample);
    for (int u = 0; u < flat.width(); ++u) {
        // The centre of the output column in glyph pixels: with inset 2 and supersample 4, column
        // 0 samples at firstX + 2.125.
        const double x = firstX + inset + (u + 0.5) / supersample;
        const auto [top, spanHeight] = spanAt(x);
        // Each column is stretched by its own height, so its top and bottom land on the output's
        // edges wherever the wave put them. A run of 42 with inset 1 over 80 output rows steps 0.5
        // glyph pixels per row.
        const double scale = (spanHeight - 2.0 * inset) / flat.height();
        for (int v = 0; v < flat.height(); ++v) {
            eng::Rgba p = sample(glyph, x, top + inset + (v + 0.5) * scale);
            p.a = 255;  // inside the cloth; rounding at a sampled edge must not leave holes
            flat.at(u, v) = p;
        }
    }
    return flat;
}

// The bounds start inside out, so the first opaque pixel sets all four; x1 still at -1 means there
// was none, and an empty image is returned.
eng::Image trimTransparent(const eng::Image& glyph) {
    int x0 = glyph.width(), y0 = glyph.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            if (glyph.at(x, y).a == 0) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return eng::Image();
    eng::Image box(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) box.at(x, y) = glyph.at(x0 + x, y0 + y);
    return box;
}

eng::Image onSquareBackground(const eng::Image& glyph, eng::Rgba background, float margin) {
    const eng::Image box = trimTransparent(glyph);
    const int content = std::max(box.width(), box.height());
    // The margin is a fraction of the longer side, added at both ends: a 100 x 60 box with margin
    // 0.1 gives a side of 120 and is drawn at (10, 30). The lower limit of 1 keeps the canvas from
    // having no size when nothing is left after trimming.
    const int side = std::max(1, content + 2 * static_cast<int>(std::lround(content * margin)));
    Canvas canvas(side, side);
    canvas.fillRect(0, 0, static_cast<float>(side), static_cast<float>(side), Colour::from(background));
    canvas.drawImage(box, (side - box.width()) / 2, (side - box.height()) / 2);
    return canvas.toImage();
}

}  // namespace icons
