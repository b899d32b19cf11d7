// The orthographic 2D camera. Its object's world position is the middle of the view; the
// object's rotation and scale are not applied. The first active, enabled camera in the world
// is the one the renderer draws with.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/view_transform.h"

namespace eng {

class Camera : public Component {
public:
    // A camera only answers the renderer's questions: it asks for no tick.
    Camera() { stopTicks(); }

    static constexpr float kDefaultOrthographicSize = 5;

    // Half the visible height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }

    // Drawn behind everything; alpha 0 leaves the frame transparent (captures keep it).
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color color) { background_ = color; }

    ViewTransform view(PixelSize screen) const;
    Vec2 worldToScreen(Vec2 world, PixelSize screen) const { return view(screen).worldToScreen(world); }
    Vec2 screenToWorld(Vec2 pixel, PixelSize screen) const { return view(screen).screenToWorld(pixel); }

    // The camera the world is drawn with, or null.
    static Camera* main(const World& world);

private:
    float orthographicSize_ = kDefaultOrthographicSize;
    Color background_{0, 0, 0, 1};
};

}  // namespace eng
