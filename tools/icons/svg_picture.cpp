/*
 * Loads an SVG through librsvg, has cairo rasterise it onto a transparent ARGB32 surface, then
 * converts that surface pixel by pixel into an opaque eng::Image. The conversion undoes the
 * premultiplied alpha and blends in the background itself, so cairo never sees the background
 * colour. Load and draw failures share one GError pointer and end in a log line and nullopt.
 */
#include "tools/icons/svg_picture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/log.h"

namespace icons {
namespace {

// unique_ptr skips its deleter for a null pointer, so a failed load releases nothing, while each
// early return still frees what was acquired.
struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct HandleFree {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};

// Takes ownership of the error: the text is copied before g_error_free releases it. A null error
// is accepted.
std::string takeMessage(GError* error) {
    std::string message = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return message;
}

}  // namespace

std::optional<eng::Image> renderSvg(const std::filesystem::path& file, int side, eng::Rgba background) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, HandleFree> handle(rsvg_handle_new_from_file(file.c_str(), &error));
    if (!handle) {
        eng::logError("icons: cannot read ", file.string(), ": ", takeMessage(error));
        return std::nullopt;
    }
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
    std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, static_cast<double>(side), static_cast<double>(side)};
    // Passing the same error pointer again is fine because a successful load leaves it null, as
    // GLib requires on entry.
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
        eng::logError("icons: cannot draw ", file.string(), ": ", takeMessage(error));
        return std::nullopt;
    }
    cairo_surface_flush(surface.get());
    // Cairo's ARGB32 is premultiplied, one native-endian 32-bit word per pixel.
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    // The stride is in bytes and may include padding, so rows are located by byte offset before
    // the cast to 32-bit words.
    const int stride = cairo_image_surface_get_stride(surface.get());
    eng::Image image(side, side);
    for (int y = 0; y < side; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < side; ++x) {
            const std::uint32_t p = row[x];
            const int a = static_cast<int>(p >> 24);
            // Coverage is doubled and capped: alpha 128 or more gives k = 1, while alpha 64 gives
            // about 0.5, an even mix with the background.
            const float k = std::min(1.0f, 2.0f * static_cast<float>(a) / 255.0f);
            const auto channel = [a, k](std::uint32_t c, std::uint8_t under) {
                // Dividing by alpha recovers the unpremultiplied colour: a stored 64 at alpha 64
                // becomes 255. Alpha 0 skips the division and, with k = 0, yields the background
                // exactly.
                const float straight =
                    a > 0 ? static_cast<float>(c & 0xFF) * 255.0f / static_cast<float>(a) : 0;
                return static_cast<std::uint8_t>(
                    std::lround(std::min(255.0f, straight) * k + under * (1 - k)));
            };
            image.at(x, y) = eng::Rgba{channel(p >> 16, background.r), channel(p >> 8, background.g),
                                       channel(p, background.b), 255};
        }
    }
    return image;
}

}  // namespace icons
