// On the scene camera: on screens taller than `ratio` (height / width), zooms out so the visible
// width stays what a `ratio` screen shows at `sizeOrigin`; otherwise the size is `sizeOrigin`
// (a wider screen shows the whole height and more at the sides). Applied when the component
// is created, from the renderer's screen size, and again whenever that size changes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/render/pixel_types.h"

namespace eng {
class Renderer;
}

namespace decider {

class CameraFixWidth : public eng::Component {
public:
    const char* typeName() const override { return "CameraFixWidth"; }

    float ratio = 1.7777778f;
    float sizeOrigin = 9.6f;

    eng::Camera* Cam() const { return cam.get(); }

protected:
    void onCreate() override;
    void onTick(float dt) override;

private:
    void Fit(eng::PixelSize screen);
    eng::PixelSize Screen();

    eng::Handle<eng::Camera> cam;
    eng::PixelSize fitted_{};
    const eng::Renderer* renderer_ = nullptr;
};

}  // namespace decider
