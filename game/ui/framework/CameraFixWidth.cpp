#include "game/ui/framework/CameraFixWidth.h"

#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace decider {

namespace {

eng::PixelSize ScreenOf(const eng::World& world) {
    const eng::Renderer* renderer = world.system<eng::Renderer>();
    return renderer ? renderer->screenSize() : eng::Renderer::kDefaultScreenSize;
}

}  // namespace

void CameraFixWidth::onCreate() {
    cam = object().getComponent<eng::Camera>();
    Fit(ScreenOf(world()));
}

void CameraFixWidth::onTick(float) {
    if (const eng::PixelSize screen = ScreenOf(world()); screen != fitted_) Fit(screen);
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
