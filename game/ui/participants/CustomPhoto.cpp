/*
 * Small stateless helpers for scaling and cropping custom photos and for naming their upload
 * event.
 */
#include "game/ui/participants/CustomPhoto.h"

namespace decider {

eng::Image ResizeTexture(const eng::Image& source, int width, int height) {
    return eng::resize(source, width, height);
}

eng::CropSettings PhotoCropSettings() {
    eng::CropSettings s;
    s.autoZoom = true;
    s.pixelPerfectSelection = true;
    s.ovalSelection = true;
    s.markResultNonReadable = false;
    s.background = {0, 0, 0, 0};
    s.visibleButtons = false;
    s.minAspectRatio = 1;
    s.maxAspectRatio = 1;
    return s;
}

std::string PhotoEventName(std::size_t count) {
    // Counts up to 6 get their own event and all larger ones share one: 3 gives photo_3, while 7
    // and 40 both give photo_66.
    return count <= 6 ? "photo_" + std::to_string(count) : std::string("photo_66");
}

}  // namespace decider
