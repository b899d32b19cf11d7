/*
 * Turns named presets into anchor and pivot values and applies them to a rect transform. Two
 * lookup functions hold the numbers, and the public methods only pass the results on. Anchors and
 * pivot are set independently, so pinning an element's own corner to its parent's corner takes
 * both SetAnchor and SetPivot with the matching preset.
 */
#include "game/ui/framework/RectTransformExtentions.h"

#include <optional>
#include <utility>

namespace decider {
namespace {

using eng::Vec2;

// Gives the minimum and maximum anchor as fractions of the parent, with y = 0 at the bottom. An
// equal pair pins to a point: MiddleRight is (1, 0.5) twice. Where the two differ the element
// spans that axis: HorStretchTop, (0, 1) to (1, 1), runs the full width along the top edge.
std::optional<std::pair<Vec2, Vec2>> anchorsOf(AnchorPresets p) {
    switch (p) {
        case AnchorPresets::TopLeft:
            return {{{0, 1}, {0, 1}}};
        case AnchorPresets::TopCenter:
            return {{{0.5f, 1}, {0.5f, 1}}};
        case AnchorPresets::TopRight:
            return {{{1, 1}, {1, 1}}};
        case AnchorPresets::MiddleLeft:
            return {{{0, 0.5f}, {0, 0.5f}}};
        case AnchorPresets::MiddleCenter:
            return {{{0.5f, 0.5f}, {0.5f, 0.5f}}};
        case AnchorPresets::MiddleRight:
            return {{{1, 0.5f}, {1, 0.5f}}};
        case AnchorPresets::BottomLeft:
            return {{{0, 0}, {0, 0}}};
        case AnchorPresets::BottonCenter:
            return {{{0.5f, 0}, {0.5f, 0}}};
        case AnchorPresets::BottomRight:
            return {{{1, 0}, {1, 0}}};
        // No anchors belong to this preset, so SetAnchor sets the position and leaves the current
        // anchors alone.
        case AnchorPresets::BottomStretch:
            return std::nullopt;
        case AnchorPresets::VertStretchLeft:
            return {{{0, 0}, {0, 1}}};
        case AnchorPresets::VertStretchRight:
            return {{{1, 0}, {1, 1}}};
        case AnchorPresets::VertStretchCenter:
            return {{{0.5f, 0}, {0.5f, 1}}};
        case AnchorPresets::HorStretchTop:
            return {{{0, 1}, {1, 1}}};
        case AnchorPresets::HorStretchMiddle:
            return {{{0, 0.5f}, {1, 0.5f}}};
        case AnchorPresets::HorStretchBottom:
            return {{{0, 0}, {1, 0}}};
        case AnchorPresets::StretchAll:
            return {{{0, 0}, {1, 1}}};
    }
    return std::nullopt;
}

// The pivot is a fraction of the element's own rectangle, counted from its bottom left; a value
// outside the presets gives the centre.
Vec2 pivotOf(PivotPresets p) {
    switch (p) {
        case PivotPresets::TopLeft:
            return {0, 1};
        case PivotPresets::TopCenter:
            return {0.5f, 1};
        case PivotPresets::TopRight:
            return {1, 1};
        case PivotPresets::MiddleLeft:
            return {0, 0.5f};
        case PivotPresets::MiddleCenter:
            return {0.5f, 0.5f};
        case PivotPresets::MiddleRight:
            return {1, 0.5f};
        case PivotPresets::BottomLeft:
            return {0, 0};
        case PivotPresets::BottomCenter:
            return {0.5f, 0};
        case PivotPresets::BottomRight:
            return {1, 0};
    }
    return {0.5f, 0.5f};
}

}  // namespace

// The offsets become the anchored position, replacing the old one rather than adding to it, even
// when the preset has no anchors.
void RectTransformExtentions::SetAnchor(eng::ui::RectTransform& source, AnchorPresets allign, int offsetX,
                                        int offsetY) {
    source.setAnchoredPosition({static_cast<float>(offsetX), static_cast<float>(offsetY)});
    if (auto anchors = anchorsOf(allign)) source.setAnchors(anchors->first, anchors->second);
}

void RectTransformExtentions::SetPivot(eng::ui::RectTransform& source, PivotPresets preset) {
    source.setPivot(pivotOf(preset));
}

// Passes on the horizontal axis only; SetSizeY does the same for the vertical one.
void RectTransformExtentions::SetSizeX(eng::ui::RectTransform& source, float x) {
    source.setSizeWithCurrentAnchors(eng::ui::Axis::Horizontal, x);
}

void RectTransformExtentions::SetSizeY(eng::ui::RectTransform& source, float y) {
    source.setSizeWithCurrentAnchors(eng::ui::Axis::Vertical, y);
}

}  // namespace decider
