/*
 * Decodes a JPEG with TurboJPEG straight into an Image's pixels. The scale is chosen from the
 * header's size first, then the scaled size is held to the megapixel limit, and only after that
 * are the decoder and the buffer created.
 */
#include <turbojpeg.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/image/detail/decode_parts.h"

namespace eng::detail {
namespace {

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};

}  // namespace

Result<Image> decodeJpeg(std::span<const std::byte> bytes, const Header& header, int maxSide,
                         double maxMegapixels, std::string& warning) {
    if (bytes.size() > ULONG_MAX) return Error{"jpeg: too large"};
    const int width = header.info.width, height = header.info.height;
    const int longSide = std::max(width, height);
    // Smallest first; the first whose long side still covers maxSide wins.
    static constexpr tjscalingfactor kScales[] = {{1, 8}, {1, 4}, {1, 2}, {1, 1}};
    tjscalingfactor scale{1, 1};
    if (maxSide >= 1) {
        for (const tjscalingfactor& s : kScales) {
            // TJSCALED rounds up. For a long side of 4000 and maxSide 1024 the candidates are 500,
            // 1000 and 2000, so 1/2 wins. Capping the target at longSide lets a picture smaller
            // than maxSide match at 1/1.
            if (TJSCALED(longSide, s) >= std::min(maxSide, longSide)) {
                scale = s;
                break;
            }
        }
    }
    const int outWidth = TJSCALED(width, scale), outHeight = TJSCALED(height, scale);
    // The cast comes before the product, which could overflow int.
    const double megapixels = static_cast<double>(outWidth) * outHeight / 1e6;
    if (megapixels > maxMegapixels)
        return Error{"jpeg of " + std::to_string(width) + "x" + std::to_string(height) +
                     " is over the limit even at the smallest scale"};

    std::unique_ptr<void, HandleCloser> handle(tjInitDecompress());
    if (!handle) return Error{"jpeg: cannot start the decoder"};
    Image image(outWidth, outHeight);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Pitch 0 means rows of outWidth * 4 bytes with no padding, which is how Image lays them out.
    const int failed = tjDecompress2(handle.get(), data, static_cast<unsigned long>(bytes.size()),
                                     reinterpret_cast<unsigned char*>(image.pixels().data()), outWidth, 0,
                                     outHeight, TJPF_RGBA, 0);
    if (failed) {
        // A warning (a few damaged bytes, an early end) still leaves a whole picture.
        if (tjGetErrorCode(handle.get()) != TJERR_WARNING)
            return Error{std::string("jpeg: ") + tjGetErrorStr2(handle.get())};
        warning = tjGetErrorStr2(handle.get());
    }
    return image;
}

}  // namespace eng::detail
