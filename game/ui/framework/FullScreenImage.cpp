#include "game/ui/framework/FullScreenImage.h"

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "game/ui/framework/UIManager.h"

namespace decider {

void FullScreenImage::onStart() {
    if (!UIManager::HasInstance()) return;
    UIManager* ui = UIManager::Instance();
    eng::ui::Canvas* canvas = ui->uiCanvas.get();
    if (!canvas) return;
    const eng::Renderer* renderer = world().system<eng::Renderer>();
    const eng::PixelSize screen = renderer ? renderer->screenSize() : canvas->screenSize();
    if (screen.width <= 0) return;
    if (static_cast<float>(screen.height) / static_cast<float>(screen.width) == 1.7777778f) return;
    auto* scaler = canvas->object().getComponent<eng::ui::CanvasScaler>();
    auto* rt = eng::ui::RectTransform::of(object());
    if (!scaler || !rt) return;
    const eng::Vec2 canvasSize = canvas->rectTransform().size();
    const eng::Vec2 reference = scaler->referenceResolution();
    if (reference.y <= 0) return;
    const float h = canvasSize.y;
    eng::Vec2 size{h * reference.x / reference.y, h};
    if (size.x < canvasSize.x && size.x > 0) size = {canvasSize.x, canvasSize.x / size.x * size.y};
    rt->setSizeWithCurrentAnchors(eng::ui::Axis::Horizontal, size.x);
    rt->setSizeWithCurrentAnchors(eng::ui::Axis::Vertical, size.y);
    if (eng::Object* wrapper = ui->gWrapper.get()) object().setPosition(wrapper->position());
    onChangedSize_.invoke(rt->size());
    onChangedSize_.removeAllListeners();
}

}  // namespace decider
