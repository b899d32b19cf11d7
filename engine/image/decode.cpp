#include "engine/image/decode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/image/detail/decode_parts.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Enough for the header of every format, and for the EXIF and other segments a camera puts
// before a JPEG's frame header; a probe reads on only when the header lies further in.
constexpr std::uintmax_t kProbeBytes = 256u << 10;

std::string sizeText(const ImageInfo& info) {
    return std::to_string(info.width) + "x" + std::to_string(info.height);
}

std::string decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The size of a regular file, refusing what cannot be read as one (a folder, a device, a pipe
// that would block, a symlink loop) and what is over the byte limit, before opening it.
Result<std::uintmax_t> regularFileSize(const fs::path& path, const DecodeLimits& limits) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) return Error{error.message()};
    if (!fs::is_regular_file(status)) return Error{"not a regular file"};
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return Error{error.message()};
    if (size == 0) return Error{"empty"};
    if (size > limits.maxFileBytes)
        return Error{"file of " + std::to_string(size) + " bytes is over the limit of " +
                     std::to_string(limits.maxFileBytes)};
    return size;
}

// At most `count` bytes from the start; a file that shrank gives what is there.
Result<std::vector<std::byte>> readHead(const fs::path& path, std::uintmax_t count) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{"cannot open"};
    std::vector<std::byte> bytes(static_cast<std::size_t>(count));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return Error{"cannot read"};
    if (bytes.empty()) return Error{"empty"};
    return bytes;
}

Result<ImageInfo> infoOf(const detail::Header& header) {
    ImageInfo info = header.info;
    if (info.format == "jpeg") info.orientation = detail::exifOrientation(header.exif);
    return info;
}

Error refusedAt(const fs::path& path, const Error& error) {
    return Error{path.string() + ": " + error.message};
}

Image fitInside(Image image, int maxSide) {
    const int longSide = std::max(image.width(), image.height());
    if (maxSide < 1 || longSide <= maxSide) return image;
    const double scale = static_cast<double>(maxSide) / longSide;
    const int width = std::max(1, static_cast<int>(std::lround(image.width() * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(image.height() * scale)));
    return resize(image, std::min(width, maxSide), std::min(height, maxSide));
}

}  // namespace

Image orientUpright(const Image& stored, int orientation) {
    if (orientation < 2 || orientation > 8 || stored.empty()) return stored;
    const int w = stored.width(), h = stored.height();
    const bool swaps = orientation >= 5;
    Image upright(swaps ? h : w, swaps ? w : h);
    for (int y = 0; y < upright.height(); ++y) {
        for (int x = 0; x < upright.width(); ++x) {
            int sx = x, sy = y;
            switch (orientation) {
                case 2:  // mirrored
                    sx = w - 1 - x;
                    break;
                case 3:  // upside down
                    sx = w - 1 - x;
                    sy = h - 1 - y;
                    break;
                case 4:  // mirrored upside down
                    sy = h - 1 - y;
                    break;
                case 5:  // transposed
                    sx = y;
                    sy = x;
                    break;
                case 6:  // stored a quarter turn anticlockwise: the top row is the right side
                    sx = y;
                    sy = h - 1 - x;
                    break;
                case 7:  // transversed
                    sx = w - 1 - y;
                    sy = h - 1 - x;
                    break;
                case 8:  // stored a quarter turn clockwise: the top row is the left side
                    sx = w - 1 - y;
                    sy = x;
                    break;
                default:
                    break;
            }
            upright.at(x, y) = stored.at(sx, sy);
        }
    }
    return upright;
}

Result<ImageInfo> probeImageFile(const fs::path& path, const DecodeLimits& limits) {
    auto size = regularFileSize(path, limits);
    if (!size) return refusedAt(path, size.error());
    auto bytes = readHead(path, std::min(*size, kProbeBytes));
    if (!bytes) return refusedAt(path, bytes.error());
    if (bytes->size() < *size && detail::headerEndsEarly(*bytes)) {
        bytes = readHead(path, *size);
        if (!bytes) return refusedAt(path, bytes.error());
    }
    auto header = detail::readHeader(*bytes);
    if (!header) return refusedAt(path, header.error());
    return infoOf(*header);
}

namespace {

// `what` names the source in the one warning line a damaged but decodable picture writes.
Result<Image> decodeNamed(std::span<const std::byte> bytes, const DecodeLimits& limits,
                          const std::string& what) {
    if (bytes.empty()) return Error{"empty"};
    if (bytes.size() > limits.maxFileBytes)
        return Error{std::to_string(bytes.size()) + " bytes is over the limit of " +
                     std::to_string(limits.maxFileBytes)};
    auto header = detail::readHeader(bytes);
    if (!header) return header.error();
    const ImageInfo& info = header->info;
    const double declared = static_cast<double>(info.width) * info.height / 1e6;
    // A baseline JPEG is held to the limit at the scale it is decoded at (decodeJpeg).
    const bool holdsWhole =
        header->progressive || (info.format == "jpeg" && detail::jpegHasSeveralScans(bytes));
    const bool scaledJpeg = info.format == "jpeg" && !holdsWhole;
    if (!scaledJpeg && declared > limits.maxMegapixels)
        return Error{info.format + " of " + sizeText(info) + " is over the limit of " +
                     decimal(limits.maxMegapixels) + " megapixels"};

    std::string warning;
    Result<Image> decoded = Error{""};
    int orientation = 1;
    if (info.format == "png") {
        decoded = detail::decodePng(bytes, warning);
    } else if (info.format == "jpeg") {
        orientation = detail::exifOrientation(header->exif);
        decoded = detail::decodeJpeg(bytes, *header, limits.maxSide,
                                     holdsWhole ? declared + 1.0 : limits.maxMegapixels, warning);
    } else {
        decoded = detail::decodeWithSdlImage(bytes, info.format);
    }
    if (!decoded) return decoded;
    if (decoded->empty()) return Error{info.format + " has no pixels"};
    if (!warning.empty())
        logWarning("image: ", what, ": ", info.format, " of ", sizeText(info),
                   " decoded with damage: ", warning);
    return orientUpright(fitInside(std::move(*decoded), limits.maxSide), orientation);
}

}  // namespace

Result<Image> decodeImageBytes(std::span<const std::byte> bytes, const DecodeLimits& limits) {
    return decodeNamed(bytes, limits, "buffer");
}

Result<Image> decodeImageFile(const fs::path& path, const DecodeLimits& limits) {
    auto size = regularFileSize(path, limits);
    if (!size) return refusedAt(path, size.error());
    auto bytes = readHead(path, *size);
    if (!bytes) return refusedAt(path, bytes.error());
    auto image = decodeNamed(*bytes, limits, path.string());
    if (!image) return refusedAt(path, image.error());
    return image;
}

}  // namespace eng
