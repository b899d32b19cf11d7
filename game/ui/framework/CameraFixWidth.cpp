#include "game/ui/framework/CameraFixWidth.h"

#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace decider {

void CameraFixWidth::onCreate() {
    cam = object().getComponent<eng::Camera>();
    eng::Camera* camera = cam.get();
    if (!camera) return;
    const eng::Renderer* renderer = world().system<eng::Renderer>();
    const eng::PixelSize screen = renderer ? renderer->screenSize() : eng::Renderer::kDefaultScreenSize;
    if (screen.width <= 0) return;
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    const float a = height / width;
    camera->setOrthographicSize(ratio < a ? height / (ratio * width) * sizeOrigin : sizeOrigin);
}

}  // namespace decider
