/*
 * The view is computed anew on each call, so moving the camera's object needs no further update.
 */
#include "engine/render/camera.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {

ViewTransform Camera::view(PixelSize screen) const {
    return {object().position().xy(), orthographicSize_, screen};
}

Camera* Camera::main(const World& world) {
    return world.findObjectOfType<Camera>();
}

}  // namespace eng
