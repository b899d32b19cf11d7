// TEMPORARY stand-in for the bounded decoder (see bounded_decode.h): it checks the file size,
// decodes the whole picture with loadImage and shrinks it afterwards. The real decoder reads
// the declared size first and scales JPEGs while decoding; the merge replaces this file.
#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/image/bounded_decode.h"

namespace eng {
namespace {

Result<void> checkFile(const std::filesystem::path& path, const DecodeLimits& limits) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return Error{path.string() + ": not a file"};
    const auto bytes = std::filesystem::file_size(path, ec);
    if (ec) return Error{path.string() + ": " + ec.message()};
    if (bytes > limits.maxFileBytes) return Error{path.string() + ": file too large"};
    return {};
}

}  // namespace

Result<ImageInfo> probeImageFile(const std::filesystem::path& path, const DecodeLimits& limits) {
    if (auto checked = checkFile(path, limits); !checked) return checked.error();
    auto image = loadImage(path);
    if (!image || image->empty()) return Error{path.string() + ": not a picture"};
    return ImageInfo{image->width(), image->height(), "", 1};
}

Result<Image> decodeImageFile(const std::filesystem::path& path, const DecodeLimits& limits) {
    if (auto checked = checkFile(path, limits); !checked) return checked.error();
    auto image = loadImage(path);
    if (!image || image->empty()) return Error{path.string() + ": not a picture"};
    const double megapixels = double(image->width()) * image->height() / 1e6;
    if (megapixels > limits.maxMegapixels) return Error{path.string() + ": too many pixels"};
    const int side = std::max(image->width(), image->height());
    if (limits.maxSide > 0 && side > limits.maxSide) {
        const double k = double(limits.maxSide) / side;
        const int w = std::max(1, int(std::lround(image->width() * k)));
        const int h = std::max(1, int(std::lround(image->height() * k)));
        return resize(*image, w, h);
    }
    return std::move(*image);
}

}  // namespace eng
