#include "game/ui/framework/CameraFixWidth.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "game/ui/framework/UIManager.h"

namespace decider {

void CameraFixWidth::onCreate() {
    cam = object().getComponent<eng::Camera>();
    ui_ = world().findObjectOfType<UIManager>();
    basePosition_ = object().localPosition();
    const eng::PixelSize screen = Screen();
    Fit(screen, Reserved(screen));
}

void CameraFixWidth::onTick(float) {
    const bool heard = Listen();
    const eng::PixelSize screen = Screen();
    const auto reserved = Reserved(screen);
    if (screen != fitted_ || reserved != fittedReserved_) Fit(screen, reserved);
    if (heard) stopTicks();
}

void CameraFixWidth::onDestroy() {
    StopListening();
}

bool CameraFixWidth::Listen() {
    // A change wakes it for one tick, disabled or not: one that came while it was off is
    // fitted to once it runs again.
    const eng::Handle<CameraFixWidth> self(this);
    auto wake = [self] {
        if (CameraFixWidth* c = self.get()) c->resumeTicks();
    };
    if (!renderer_) Screen();
    if (renderer_ && !screenListener_) {
        rendererLife_ = renderer_->lifeToken();
        screenListener_ = renderer_->addScreenListener([wake](eng::PixelSize) { wake(); });
    }
    UIManager* ui = ui_.get();
    if (ui && !reservedListener_) reservedListener_ = ui->OnReservedChanged().addListener(wake);
    // The UI canvas's scale turns the strips into pixels; a canvas that goes (or is
    // disabled) tells it too, and the manager's canvas then is looked for again.
    eng::ui::Canvas* canvas = ui ? ui->uiCanvas.get() : nullptr;
    if (canvas != canvas_.get() || (canvas && !canvasListener_)) {
        if (eng::ui::Canvas* old = canvas_.get()) old->onResized().removeListener(canvasListener_);
        canvas_ = canvas;
        canvasListener_ = canvas ? canvas->onResized().addListener(wake) : 0;
    }
    return renderer_ && (!ui || canvas);
}

void CameraFixWidth::StopListening() {
    if (renderer_ && screenListener_ && !rendererLife_.expired())
        renderer_->removeScreenListener(screenListener_);
    screenListener_ = 0;
    if (UIManager* ui = ui_.get(); ui && reservedListener_)
        ui->OnReservedChanged().removeListener(reservedListener_);
    reservedListener_ = 0;
    if (eng::ui::Canvas* canvas = canvas_.get()) canvas->onResized().removeListener(canvasListener_);
    canvasListener_ = 0;
}

eng::PixelSize CameraFixWidth::Screen() {
    // A world's systems stay once added: the renderer is looked up until there is one.
    if (!renderer_) renderer_ = world().system<eng::Renderer>();
    return renderer_ ? renderer_->screenSize() : eng::Renderer::kDefaultScreenSize;
}

std::pair<float, float> CameraFixWidth::Reserved(eng::PixelSize screen) const {
    const UIManager* ui = ui_.get();
    if (!ui || (ui->ReservedBottom <= 0 && ui->ReservedTop <= 0)) return {0.0f, 0.0f};
    const eng::ui::Canvas* canvas = ui->uiCanvas.get();
    const float scale = canvas ? canvas->scaleFactorFor(screen) : 1.0f;
    return {std::max(0.0f, ui->ReservedBottom) * scale, std::max(0.0f, ui->ReservedTop) * scale};
}

void CameraFixWidth::Fit(eng::PixelSize screen, std::pair<float, float> reserved) {
    eng::Camera* camera = cam.get();
    if (!camera || screen.width <= 0) return;
    fitted_ = screen;
    fittedReserved_ = reserved;
    const float width = static_cast<float>(screen.width);
    const float full = static_cast<float>(screen.height);
    const auto [bottom, top] = reserved;
    // The picture is fitted to what the strips leave, as if that were the whole screen.
    const float height = std::max(1.0f, full - bottom - top);
    const float a = height / width;
    const float size = ratio < a ? height / (ratio * width) * sizeOrigin : sizeOrigin;
    camera->setOrthographicSize(size * full / height);
    const float unitsPerPixel = 2 * size / height;
    eng::Vec3 at = basePosition_;
    at.y -= (bottom - top) / 2 * unitsPerPixel;
    object().setLocalPosition(at);
}

}  // namespace decider
