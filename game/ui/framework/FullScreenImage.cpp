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

}  // namespace

void FullScreenImage::onStart() {
    eng::ui::Canvas* canvas = UiCanvas();
    if (!canvas) return;
    const eng::Renderer* renderer = world().system<eng::Renderer>();
    const eng::PixelSize screen = renderer ? renderer->screenSize() : canvas->screenSize();
    if (screen.width <= 0) return;
    coveredCanvas_ = canvas->rectTransform().size();
    if (static_cast<float>(screen.height) / static_cast<float>(screen.width) == 1.7777778f) return;
    if (!Cover()) return;
    onChangedSize_.invoke(eng::ui::RectTransform::of(object())->size());
    onChangedSize_.removeAllListeners();
}

void FullScreenImage::onTick(float) {
    // Only a canvas that changed size since the last cover (a resized window) costs more
    // than this check.
    const eng::ui::Canvas* canvas = canvas_.get();
    if (!canvas) {
        canvas_ = UiCanvas();
        canvas = canvas_.get();
    }
    if (!canvas || canvas->size() == coveredCanvas_ || canvas->size().x <= 0) return;
    coveredCanvas_ = canvas->size();
    Cover();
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
