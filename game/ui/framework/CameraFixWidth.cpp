#include "game/ui/framework/CameraFixWidth.h"

#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace decider {

void CameraFixWidth::onCreate() {
    cam = object().getComponent<eng::Camera>();
    Fit(Screen());
}

void CameraFixWidth::onTick(float) {
    if (const eng::PixelSize screen = Screen(); screen != fitted_) Fit(screen);
}

eng::PixelSize CameraFixWidth::Screen() {
    // A world's systems stay once added: the renderer is looked up until there is one.
    if (!renderer_) renderer_ = world().system<eng::Renderer>();
    return renderer_ ? renderer_->screenSize() : eng::Renderer::kDefaultScreenSize;
}

void CameraFixWidth::Fit(eng::PixelSize screen) {
    eng::Camera* camera = cam.get();
    if (!camera || screen.width <= 0) return;
    fitted_ = screen;
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    const float a = height / width;
    camera->setOrthographicSize(ratio < a ? height / (ratio * width) * sizeOrigin : sizeOrigin);
}

}  // namespace decider
