// Reshaping rendered emoji glyphs into the square pictures the round icons are cut from.
// The emoji font draws every rectangular flag as a cloth waving in the wind, each column
// shifted up or down, with a shaded border; a circle cut of that would show the gaps above and
// below the wave, so flags are flattened first.
#pragma once

#include <optional>

#include "engine/image/image.h"

namespace icons {

// Each column's opaque run is mapped back onto the full height (sub-pixel edges taken from the
// edge alpha), and `inset` pixels of border shading are trimmed from every side. The result is
// sampled `supersample` times finer than the glyph, so that later nearest-neighbour stretching
// and shrinking to icon size keep stripes even. nullopt when the glyph is not a waving
// rectangle (a pennant such as Nepal's).
std::optional<eng::Image> flattenWavingFlag(const eng::Image& glyph, int inset = 5, int supersample = 4);

// The glyph cut to the bounding box of its non-transparent pixels (empty if there are none).
eng::Image trimTransparent(const eng::Image& glyph);

// The glyph's opaque bounding box, centred on a square of `background` with `margin` (a
// fraction of the box's larger side) around it: for flags that are not rectangles, and avatars.
eng::Image onSquareBackground(const eng::Image& glyph, eng::Rgba background, float margin);

}  // namespace icons
