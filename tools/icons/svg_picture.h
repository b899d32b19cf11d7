// Vector pictures (the iso-flags-svg flags) drawn through librsvg at the size they are needed,
// so a flag shown large stays sharp instead of being scaled up from a small bitmap.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/image/image.h"

namespace icons {

// The whole document fitted into side x side pixels (aspect kept, centred), opaque: where two
// shapes meet, each edge's anti-aliasing leaves a seam that is partly transparent although
// nothing lies behind it, so a pixel at least half covered takes its shapes' colour at full
// strength, and less covered ones (a flag that is not a square) fade into `background`.
// nullopt (logged) when the file cannot be read or drawn.
std::optional<eng::Image> renderSvg(const std::filesystem::path& file, int side, eng::Rgba background);

}  // namespace icons
