// On the scene camera: on screens taller than `ratio` (height / width), zooms out so the visible
// width stays what a `ratio` screen shows at `sizeOrigin`; otherwise the size is `sizeOrigin`
// (a wider screen shows the whole height and more at the sides). Applied when the component
// is created, from the renderer's screen size, and again whenever that size changes. A strip
// that the UI manager reserves at the bottom or top (an ad banner) is kept clear: the picture
// is fitted to the rest of the screen and moved off the strip.
//
// It ticks only when told that what it fits to may have changed (the screen size, a reserved
// strip, the UI canvas's scale), and fits again in that tick when it has.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/render/pixel_types.h"

namespace eng {
class Renderer;
}
namespace eng::ui {
class Canvas;
}

namespace decider {

class UIManager;

class CameraFixWidth : public eng::Component {
public:
    const char* typeName() const override { return "CameraFixWidth"; }

    float ratio = 1.7777778f;
    float sizeOrigin = 9.6f;

    eng::Camera* Cam() const { return cam.get(); }

protected:
    void onCreate() override;
    void onTick(float dt) override;
    void onDestroy() override;

private:
    void Fit(eng::PixelSize screen, std::pair<float, float> reserved);
    eng::PixelSize Screen();
    // The reserved strips, bottom and top, in screen pixels.
    std::pair<float, float> Reserved(eng::PixelSize screen) const;
    // Listens to what it fits to; true when it hears all of it (nothing is left to look for).
    bool Listen();
    void StopListening();

    eng::Handle<eng::Camera> cam;
    eng::Handle<UIManager> ui_;
    eng::PixelSize fitted_{};
    std::pair<float, float> fittedReserved_{};
    eng::Vec3 basePosition_{};
    eng::Renderer* renderer_ = nullptr;
    std::weak_ptr<const void> rendererLife_;
    int screenListener_ = 0;
    int reservedListener_ = 0;
    eng::Handle<eng::ui::Canvas> canvas_;  // the UI canvas listened to
    int canvasListener_ = 0;
};

}  // namespace decider
