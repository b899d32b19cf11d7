// The desktop's cropping view: the picture under a window of the asked aspect (a circle in
// its square for an oval selection), the outside dimmed; drag to move the picture, the wheel
// to zoom, OK and Cancel (Back cancels). The answer comes once, on the main thread, with
// cropPicture's cut of the selection.
#pragma once

#include <memory>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/device/image_cropper.h"

namespace eng {
class InputSystem;
}

namespace eng::ui {

class DesktopImageCropper : public ImageCropper {
public:
    DesktopImageCropper(World& world, InputSystem* input);
    ~DesktopImageCropper() override;
    DesktopImageCropper(const DesktopImageCropper&) = delete;
    DesktopImageCropper& operator=(const DesktopImageCropper&) = delete;

    void crop(eng::Image picture, const CropSettings& settings, Answer answer, ResizePolicy resize) override;

    bool isOpen() const;
    // What the user does: move the picture by reference units, zoom by a factor about the
    // window's centre, accept or give up.
    void move(Vec2 by);
    void zoom(float factor);
    void accept();
    void cancel();

    // The selection in the picture's pixels as it stands.
    CropRect selection() const;
    Object* overlay() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace eng::ui
