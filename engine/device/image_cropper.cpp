/*
 * Cuts a rectangle, or the ellipse inscribed in it, out of a picture, and holds one crop request
 * until it is answered. crop stores the picture, settings and callbacks; accept builds the result
 * through cropPicture and the optional resize policy, while cancel answers with an empty image.
 * Both clear the request before calling back, so an answer runs at most once.
 */
#include "engine/device/image_cropper.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/image/image.h"

namespace eng {

CropRect centredSelection(int width, int height, const CropSettings& settings) {
    if (width <= 0 || height <= 0) return {};
    const bool fixed = settings.minAspectRatio > 0 && settings.minAspectRatio == settings.maxAspectRatio;
    if (!fixed) return {0, 0, width, height};
    const float aspect = settings.minAspectRatio;
    // Starts from the full width and falls back to the full height when that is too tall: 200x100
    // at aspect 1 gives h = 200, so h and w become 100 and the corner (50, 0).
    int w = width;
    int h = static_cast<int>(std::lround(w / aspect));
    if (h > height) {
        h = height;
        w = std::max(1, static_cast<int>(std::lround(h * aspect)));
    }
    h = std::max(1, h);
    return {(width - w) / 2, (height - h) / 2, w, h};
}

Image cropPicture(const Image& source, const CropRect& rect, const CropSettings& settings) {
    if (rect.width <= 0 || rect.height <= 0) return {};
    Image out(rect.width, rect.height, settings.background);
    const double cx = rect.width / 2.0, cy = rect.height / 2.0;
    const double rx = rect.width / 2.0, ry = rect.height / 2.0;
    for (int y = 0; y < rect.height; ++y) {
        const int sy = rect.y + y;
        for (int x = 0; x < rect.width; ++x) {
            const int sx = rect.x + x;
            // Skipped pixels keep the background that out was filled with, so rect may reach past
            // the picture's edges.
            if (sx < 0 || sy < 0 || sx >= source.width() || sy >= source.height()) continue;
            Rgba px = source.at(sx, sy);
            if (settings.ovalSelection) {
                // Signed distance to the ellipse, roughly in pixels, from the pixel's centre.
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                const double d = (std::sqrt(dx * dx + dy * dy) - 1.0) * std::min(rx, ry);
                // Coverage is 1 from half a pixel inside the rim and 0 from half a pixel outside;
                // d = 0.25 gives 0.25, so alpha 200 becomes 50.
                const double coverage = std::clamp(0.5 - d, 0.0, 1.0);
                if (coverage <= 0) continue;
                px.a = static_cast<std::uint8_t>(std::lround(px.a * coverage));
                if (px.a == 0) px = settings.background;
            }
            out.at(x, y) = px;
        }
    }
    return out;
}

void RecordingImageCropper::crop(Image picture, const CropSettings& settings, Answer answer,
                                 ResizePolicy resize) {
    ++requests_;
    // The open request gets its refusal while its own picture is still stored.
    if (pending_) cancel();
    picture_ = std::move(picture);
    settings_ = settings;
    pending_ = std::move(answer);
    resize_ = std::move(resize);
}

bool RecordingImageCropper::accept() {
    return accept(centredSelection(picture_.width(), picture_.height(), settings_));
}

bool RecordingImageCropper::accept(const CropRect& rect) {
    if (!pending_) return false;
    Image cropped = cropPicture(picture_, rect, settings_);
    if (resize_ && !cropped.empty()) {
        int w = cropped.width(), h = cropped.height();
        resize_(w, h);
        if (w > 0 && h > 0 && (w != cropped.width() || h != cropped.height()))
            cropped = resize(cropped, w, h);
    }
    Answer done = std::move(pending_);
    // A moved-from std::function has an unspecified state; null makes open() false while the
    // answer runs.
    pending_ = nullptr;
    done(true, picture_, cropped);
    return true;
}

bool RecordingImageCropper::cancel() {
    if (!pending_) return false;
    Answer done = std::move(pending_);
    pending_ = nullptr;
    done(false, picture_, Image());
    return true;
}

}  // namespace eng
