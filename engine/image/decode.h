// The one decoder for pictures that come from outside the app (the user's photos, stored custom
// icons, downloaded pictures). It reads the declared size from the header first and refuses,
// before a pixel is decoded, anything over the caller's limits; it stops at the first error and
// always ends, whatever the bytes. JPEGs are decoded at a reduced scale (1/2, 1/4, 1/8) when
// the result is to be small, and turned upright by their EXIF orientation; PNGs are decoded by
// libpng with its messages kept out of stderr; WebP, BMP and GIF (first frame) by SDL_image.
//
// Logging: a refusal is only returned (the caller logs it once); a picture that decodes with
// library warnings writes one warning line. So no file costs more than one log line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/core/result.h"
#include "engine/image/image.h"

namespace eng {

struct DecodeLimits {
    int maxSide = 1024;                       // result scaled down to fit, aspect kept; < 1 keeps it
    double maxMegapixels = 50.0;              // a declared size above this is refused before decoding
    std::uintmax_t maxFileBytes = 64u << 20;  // a bigger file is refused unread
};
// For a baseline JPEG the megapixel limit applies to the reduced scale actually decoded, so a
// 200-megapixel photo decodes at 1/8; a progressive (or multi-scan) JPEG holds its whole size in
// memory while decoding and is held to the limit at full size, like every other format.

struct ImageInfo {
    int width = 0;  // as stored, before orientation
    int height = 0;
    std::string format;   // "png", "jpeg", "webp", "bmp", "gif"
    int orientation = 1;  // EXIF 1..8; 1 for everything but JPEGs that say otherwise
};

// The declared size and format, from the header alone (the file is read up to its header, or
// whole when the header lies further in). Refuses a missing, non-regular or oversized file and
// anything that is not one of the formats above.
Result<ImageInfo> probeImageFile(const std::filesystem::path& path, const DecodeLimits& limits);

// The picture upright, fitting maxSide. Errors name the file and say why.
Result<Image> decodeImageFile(const std::filesystem::path& path, const DecodeLimits& limits);
Result<Image> decodeImageBytes(std::span<const std::byte> bytes, const DecodeLimits& limits);

// The stored picture turned upright for an EXIF orientation (1..8; anything else is left as is).
Image orientUpright(const Image& stored, int orientation);

}  // namespace eng
