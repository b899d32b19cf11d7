// Pixel images: the RGBA8 picture type that icons, photos and screenshots share, and the few
// operations the game and the content tools apply to them (file I/O, resampling, circle cut).
// Everything here is pure CPU work on plain memory; SDL only decodes and encodes files.
// Bridges to SDL surfaces (for rendering, text, emoji) are in engine/image/sdl_surface.h.
// Pictures from outside the app (photos, stored icons, downloads) go through the bounded
// decoder in engine/image/decode.h, which refuses what is over the caller's limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace eng {

// Straight (not premultiplied) alpha; byte order R, G, B, A in memory.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};
static_assert(sizeof(Rgba) == 4, "Rgba must pack into four bytes so rows can be handed to SDL as is");

inline constexpr Rgba kTransparent{0, 0, 0, 0};

// Row-major, no padding between rows. An image of size 0 x 0 is "empty".
class Image {
public:
    Image() = default;
    // Throws std::invalid_argument for negative sizes or one zero side with the other not.
    Image(int width, int height, Rgba fill = kTransparent);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }

    // No bounds check beyond an assert: callers loop over width() and height().
    Rgba& at(int x, int y);
    const Rgba& at(int x, int y) const;

    std::span<Rgba> pixels() { return pixels_; }
    std::span<const Rgba> pixels() const { return pixels_; }

    friend bool operator==(const Image&, const Image&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

// --- Files (image_file.cpp) ---------------------------------------------------------------
// Decodes any format SDL_image knows (PNG and JPEG at least). A missing, truncated or corrupt
// file gives nullopt and a warning in the log; it never crashes.
std::optional<Image> loadImage(const std::filesystem::path& path);
std::optional<Image> decodeImage(std::span<const std::byte> bytes);
// Writes a PNG with alpha. The file is written beside the target and renamed over it, so a
// crash mid-write leaves the old file (or none), never half a picture. False on failure, logged.
[[nodiscard]] bool savePng(const Image& image, const std::filesystem::path& path);

// --- Resampling (resample.cpp) ------------------------------------------------------------
// Scales to width x height, filling it (aspect not kept). Shrinking averages the covered area
// of each target pixel; enlarging interpolates bilinearly. Colour is weighted by alpha, so
// transparent pixels do not bleed dark fringes into the result. Throws std::invalid_argument
// for an empty source or a size below 1.
Image resize(const Image& source, int width, int height);

// The square whose side is the larger source side; pixel (x, y) takes the source pixel
// (floor(x / side * w), floor(y / side * h)), nearest neighbour, so the shorter side is
// stretched. An empty source gives an empty image.
Image stretchedSquare(const Image& source);

// --- Circle cut (circle_cut.cpp) ----------------------------------------------------------
inline constexpr float kDefaultAntiAliasThickness = 2.0f;

// Cuts a square picture to the circle of radius r = floor(side / 2) about its centre, with an
// anti-aliased rim of `antiAliasThickness` pixels outside r (see circle_cut.cpp for how alpha
// runs across it). Outside the rim pixels become transparent black. Throws
// std::invalid_argument for a non-square source or a negative thickness.
Image circleCut(const Image& square, float antiAliasThickness = kDefaultAntiAliasThickness);

}  // namespace eng

// Last, because the decoder's results are the Image above.
#include "engine/image/decode.h"  // IWYU pragma: export
