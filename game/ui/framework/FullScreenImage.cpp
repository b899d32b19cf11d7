#include "game/ui/framework/FullScreenImage.h"

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "game/ui/framework/UIManager.h"

namespace decider {

namespace {

eng::ui::Canvas* UiCanvas() {
    return UIManager::HasInstance() ? UIManager::Instance()->uiCanvas.get() : nullptr;
}

// The reference resolution the cover keeps the shape of (none without a scaler).
eng::Vec2 ReferenceOf(const eng::ui::Canvas& canvas) {
    const auto* scaler = canvas.object().getComponent<eng::ui::CanvasScaler>();
    return scaler ? scaler->referenceResolution() : eng::Vec2{};
}

}  // namespace

void FullScreenImage::onStart() {
    eng::ui::Canvas* canvas = UiCanvas();
    if (!canvas) return;
    const eng::Renderer* renderer = world().system<eng::Renderer>();
    const eng::PixelSize screen = renderer ? renderer->screenSize() : canvas->screenSize();
    if (screen.width <= 0) return;
    coveredCanvas_ = canvas->rectTransform().size();
    coveredReference_ = ReferenceOf(*canvas);
    if (static_cast<float>(screen.height) / static_cast<float>(screen.width) == 1.7777778f) return;
    if (!Cover()) return;
    onChangedSize_.invoke(eng::ui::RectTransform::of(object())->size());
    onChangedSize_.removeAllListeners();
}

void FullScreenImage::onTick(float) {
    eng::ui::Canvas* canvas = canvas_.get();
    if (!canvas) {
        // Looked for every tick until there is one; then it wakes this for one tick each time
        // it is laid out again, its scaler changes or it is disabled (one that goes leaves it
        // looking again). A wake while this is off is served once it runs again.
        canvas_ = UiCanvas();
        canvas = canvas_.get();
        if (!canvas) return;
        const eng::Handle<FullScreenImage> self(this);
        canvasListener_ = canvas->onResized().addListener([self] {
            if (FullScreenImage* f = self.get()) f->resumeTicks();
        });
    }
    stopTicks();
    const eng::Vec2 reference = ReferenceOf(*canvas);
    if ((canvas->size() == coveredCanvas_ && reference == coveredReference_) || canvas->size().x <= 0) return;
    coveredCanvas_ = canvas->size();
    coveredReference_ = reference;
    Cover();
}

void FullScreenImage::onDestroy() {
    if (eng::ui::Canvas* canvas = canvas_.get()) canvas->onResized().removeListener(canvasListener_);
}

bool FullScreenImage::Cover() {
    UIManager* ui = UIManager::Instance();
    eng::ui::Canvas* canvas = ui->uiCanvas.get();
    auto* scaler = canvas->object().getComponent<eng::ui::CanvasScaler>();
    auto* rt = eng::ui::RectTransform::of(object());
    if (!scaler || !rt) return false;
    const eng::Vec2 canvasSize = canvas->rectTransform().size();
    const eng::Vec2 reference = scaler->referenceResolution();
    if (reference.y <= 0) return false;
    const float h = canvasSize.y;
    eng::Vec2 size{h * reference.x / reference.y, h};
    if (size.x < canvasSize.x && size.x > 0) size = {canvasSize.x, canvasSize.x / size.x * size.y};
    rt->setSizeWithCurrentAnchors(eng::ui::Axis::Horizontal, size.x);
    rt->setSizeWithCurrentAnchors(eng::ui::Axis::Vertical, size.y);
    if (eng::Object* wrapper = ui->gWrapper.get()) object().setPosition(wrapper->position());
    return true;
}

}  // namespace decider
