// Anchor and pivot presets for rectangle transforms, and one-axis size changes.
#pragma once

#include "engine/ui/rect_transform.h"

namespace decider {

enum class AnchorPresets : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottonCenter = 7,
    BottomRight = 8,
    BottomStretch = 9,  // leaves the anchors as they are
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16,
};

enum class PivotPresets : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

class RectTransformExtentions {
public:
    // The anchored position becomes (offsetX, offsetY) first; then the anchors follow the preset.
    static void SetAnchor(eng::ui::RectTransform& source, AnchorPresets allign, int offsetX = 0,
                          int offsetY = 0);
    static void SetPivot(eng::ui::RectTransform& source, PivotPresets preset);
    // Reference units; the other side of the size is kept.
    static void SetSizeX(eng::ui::RectTransform& source, float x);
    static void SetSizeY(eng::ui::RectTransform& source, float y);
};

}  // namespace decider
