// On the scene camera: on screens taller than `ratio` (height / width), zooms out so the visible
// width stays what a `ratio` screen shows at `sizeOrigin`; otherwise the size is `sizeOrigin`.
// Applied once, when the component is created, from the renderer's screen size.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"

namespace decider {

class CameraFixWidth : public eng::Component {
public:
    const char* typeName() const override { return "CameraFixWidth"; }

    float ratio = 1.7777778f;
    float sizeOrigin = 9.6f;

    eng::Camera* Cam() const { return cam.get(); }

protected:
    void onCreate() override;

private:
    eng::Handle<eng::Camera> cam;
};

}  // namespace decider
