// Bounded decoding of pictures that come from outside the app (photos, downloaded pictures):
// the declared size is checked against the caller's limits before any pixel is decoded, and
// the result is upright and fits the largest side asked for.
//
// TEMPORARY: this face and bounded_decode_stub.cpp are a thin stand-in over loadImage until
// the real bounded decoder lands; the merge replaces both files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/result.h"
#include "engine/image/image.h"

namespace eng {

struct DecodeLimits {
    int maxSide = 1024;
    double maxMegapixels = 50.0;
    std::uintmax_t maxFileBytes = 64u << 20;
};

struct ImageInfo {
    int width = 0;
    int height = 0;
    std::string format;
    int orientation = 1;
};

Result<ImageInfo> probeImageFile(const std::filesystem::path& path, const DecodeLimits& limits);
// Upright, and no side above limits.maxSide.
Result<Image> decodeImageFile(const std::filesystem::path& path, const DecodeLimits& limits);

}  // namespace eng
