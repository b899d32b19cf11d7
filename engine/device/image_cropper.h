// Cutting a picture: the platform's cropping view. It shows the picture under a selection
// the user moves and zooms, and answers once, on the main thread, with whether the user
// accepted, the picture as given and the cropped picture.
#pragma once

#include <functional>
#include <vector>

#include "engine/image/image.h"

namespace eng {

struct CropSettings {
    bool autoZoom = true;
    bool pixelPerfectSelection = false;
    // The selection is the ellipse inscribed in the selected rectangle; outside it the result
    // takes `background`.
    bool ovalSelection = false;
    bool markResultNonReadable = true;
    Rgba background{0, 0, 0, 0};
    bool visibleButtons = true;  // flip and rotate
    // Width over height of the selection; a fixed aspect has min == max.
    float minAspectRatio = 0;
    float maxAspectRatio = 0;
};

// Where the selection lies, in the source picture's pixels.
struct CropRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The cut the view makes: the pixels of `rect` (clamped to the picture; outside it
// `settings.background`), and with an oval selection everything outside the inscribed ellipse
// `settings.background`, with a one-pixel smooth rim. An empty rect gives an empty image.
Image cropPicture(const Image& source, const CropRect& rect, const CropSettings& settings);

// The largest centred selection of the fixed aspect (a square for aspect 1) that fits.
CropRect centredSelection(int width, int height, const CropSettings& settings);

class ImageCropper {
public:
    using Answer = std::function<void(bool accepted, const Image& original, const Image& cropped)>;
    // May change the result's size before it is handed back; none keeps it.
    using ResizePolicy = std::function<void(int& width, int& height)>;

    virtual ~ImageCropper() = default;
    virtual void crop(Image picture, const CropSettings& settings, Answer answer,
                      ResizePolicy resize = {}) = 0;
};

// Keeps the request; the test accepts (with a selection of its own or the centred one) or
// cancels.
class RecordingImageCropper : public ImageCropper {
public:
    void crop(Image picture, const CropSettings& settings, Answer answer, ResizePolicy resize) override;

    bool open() const { return static_cast<bool>(pending_); }
    int requests() const { return requests_; }
    const Image& picture() const { return picture_; }
    const CropSettings& settings() const { return settings_; }
    // Answers the open crop; false when none is open.
    bool accept();
    bool accept(const CropRect& rect);
    bool cancel();

private:
    Image picture_;
    CropSettings settings_;
    Answer pending_;
    ResizePolicy resize_;
    int requests_ = 0;
};

}  // namespace eng
