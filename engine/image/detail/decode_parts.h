// Private pieces of the bounded decoder (decode.h): the header reader and one decoder per
// library. Only decode.cpp and the tests include this.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "engine/core/result.h"
#include "engine/image/decode.h"

namespace eng::detail {

struct Header {
    ImageInfo info;
    bool progressive = false;         // JPEG only: the whole image is held while decoding
    std::span<const std::byte> exif;  // JPEG only: the APP1 payload from "Exif\0\0" on, or empty
};

// The format and declared size from the first bytes of a file (header.cpp).
Result<Header> readHeader(std::span<const std::byte> bytes);
// True when readHeader failed only because the bytes ran out (more of the file may help).
bool headerEndsEarly(std::span<const std::byte> bytes);

// True when a JPEG has more than one scan: sequential or not, its decoder then holds the
// coefficients of the whole image, whatever the output scale.
bool jpegHasSeveralScans(std::span<const std::byte> bytes);

// The EXIF orientation in an APP1 payload (exif.cpp); 1 when absent or out of range.
int exifOrientation(std::span<const std::byte> app1);

// Each decoder leaves the first library warning in `warning` when it decoded anyway.
// png.cpp: libpng, strict (a truncated or damaged file is refused).
Result<Image> decodePng(std::span<const std::byte> bytes, std::string& warning);
// jpeg.cpp: TurboJPEG at the smallest of 1/8, 1/4, 1/2, 1 whose long side still covers maxSide
// (maxSide < 1: full size); refused when the decoded size is over maxMegapixels.
Result<Image> decodeJpeg(std::span<const std::byte> bytes, const Header& header, int maxSide,
                         double maxMegapixels, std::string& warning);
// sdl_decode.cpp: WebP, BMP and GIF through SDL_image, typed by the header's format.
Result<Image> decodeWithSdlImage(std::span<const std::byte> bytes, const std::string& format);

}  // namespace eng::detail
