#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "engine/image/detail/decode_parts.h"

namespace eng::detail {
namespace {

// A damaged chunk may ask for this much before its CRC is checked; no picture of ours needs
// more for its text, profile or palette chunks.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;

struct PngSource {
    std::span<const std::byte> bytes;
    std::size_t at = 0;
    std::string error;
    std::string warning;
};

// A short read is an error, never a quiet zero-fill: reading on past the end is what kept
// truncated files looping.
void readBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->bytes.size() - source->at) png_error(png, "file ends early");
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
}

void onError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    source->error = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void onWarning(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    if (source->warning.empty()) source->warning = message ? message : "warning";
}

// Everything libpng may jump out of. Nothing here owns memory across a libpng call: the image
// and row table live in the caller, so a jump skips no destructor.
bool readInto(png_structp png, png_infop info, Image& image, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (hasTrns) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!hasTrns && (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_RGB ||
                     colorType == PNG_COLOR_TYPE_PALETTE))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4)
        png_error(png, "unexpected row layout");
    image = Image(static_cast<int>(width), static_cast<int>(height));
    rows.resize(height);
    auto* base = reinterpret_cast<png_bytep>(image.pixels().data());
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = base + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

Result<Image> decodePng(std::span<const std::byte> bytes, std::string& warning) {
    PngSource source;
    source.bytes = bytes;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, onError, onWarning);
    if (!png) return Error{"png: out of memory"};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Error{"png: out of memory"};
    }
    png_set_read_fn(png, &source, readBytes);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_chunk_cache_max(png, 128);
    Image image;
    std::vector<png_bytep> rows;
    const bool ok = readInto(png, info, image, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) return Error{"png: " + source.error};
    warning = source.warning;
    return image;
}

}  // namespace eng::detail
