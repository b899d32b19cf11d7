/*
 * Adds to the shared Init what differs by layer: the UIType, which the base leaves Unknown, the
 * stretch over the parent, and for some layers a component that carries the background to the
 * window's edges. Those components are added only when the template doesn't already have one, so a
 * template may bring its own.
 */
#include "game/ui/framework/LayerBases.h"

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/ui/framework/FullScreenImage.h"
#include "game/ui/framework/ScreenBackdrop.h"

namespace decider {

void BaseScreen::Init() {
    BaseUIElement::Init();
    uiType = decider::UIType::Screen;
    if (auto* rt = eng::ui::RectTransform::of(object())) SetStrechParent(*rt);
    eng::Object* backdrop = object().findChild("Background");
    // A "Background" child without an image gets no backdrop.
    if (backdrop && backdrop->getComponent<eng::ui::Image>() && !backdrop->getComponent<ScreenBackdrop>())
        backdrop->addComponent<ScreenBackdrop>();
}

void BaseHud::Init() {
    BaseUIElement::Init();
    uiType = decider::UIType::Hud;
    if (auto* rt = eng::ui::RectTransform::of(object())) SetStrechParent(*rt);
}

void BasePopup::Init() {
    BaseUIElement::Init();
    uiType = decider::UIType::Popup;
    if (auto* rt = eng::ui::RectTransform::of(object())) SetStrechParent(*rt);
    auto* background = object().getComponent<eng::ui::Image>();
    // Without a root image the popup gets neither the dim nor the cover.
    if (!background) return;
    if (!IgnoreBGColor) background->setColor({0, 0, 0, 0.4f});
    // The cover resizes this same root object when it starts, so on screens other than 16:9 its
    // size replaces the stretch set above.
    if (!object().getComponent<FullScreenImage>()) object().addComponent<FullScreenImage>();
}

void BaseNotify::Init() {
    BaseUIElement::Init();
    uiType = decider::UIType::Notify;
    if (auto* rt = eng::ui::RectTransform::of(object())) SetStrechParent(*rt);
    // A notice's own dim reaches the window's edges, as a popup's does.
    if (object().getComponent<eng::ui::Image>() && !object().getComponent<FullScreenImage>())
        object().addComponent<FullScreenImage>();
}

void BaseOverlap::Init() {
    BaseUIElement::Init();
    uiType = decider::UIType::Overlap;
    if (auto* rt = eng::ui::RectTransform::of(object())) SetStrechParent(*rt);
}

}  // namespace decider
