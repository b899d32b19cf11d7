/*
 * Builds the shared parts of the picker screens. makeOverlay sets up a root object with a canvas,
 * a scaler and a stretched backdrop, and returns the root as the parent for what follows.
 * pillButton builds on label: it puts a rounded fill and a button on one object, then adds the
 * text as a child.
 */
#include "engine/ui/detail/picker_look.h"

#include <utility>

#include "engine/render/font_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_build.h"

namespace eng::ui::detail {

Object& makeOverlay(World& world, const std::string& name) {
    Object* root = world.createObject(name);
    root->addComponent<RectTransform>();
    auto* canvas = root->addComponent<Canvas>();
    canvas->setSortingOrder(kPickerSortingOrder);
    auto* scaler = root->addComponent<CanvasScaler>();
    scaler->setScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1080, 1920});
    scaler->setScreenMatchMode(ScreenMatchMode::Expand);
    RectTransform& back = createElement(world, "Backdrop", root);
    stretchToParent(back);
    back.object().addComponent<Image>()->setColor(kPickerBack);
    return *root;
}

Text& label(World& world, const std::string& name, Object* parent, const std::string& text, int size,
            Color color, TextAnchor anchor, bool bold) {
    RectTransform& rt = createElement(world, name, parent);
    auto* t = rt.object().addComponent<Text>();
    t->setFontPath(bold ? kDefaultBoldFontPath : kDefaultFontPath);
    t->setBoldFontPath(kDefaultBoldFontPath);
    t->setFontSize(size);
    t->setColor(color);
    t->setAlignment(anchor);
    // The text takes no presses, so a label on a pill leaves them to the fill behind it.
    t->setRaycastTarget(false);
    t->setText(text);
    return *t;
}

Button& pillButton(World& world, const std::string& name, Object* parent, const std::string& text,
                   bool accent, std::function<void()> onClick) {
    RectTransform& rt = createElement(world, name, parent, {300, 120});
    auto* fill = rt.object().addComponent<Image>();
    fill->setColor(accent ? kPickerAccent : kPickerTile);
    // Half the height of 120, which makes both ends full half circles.
    fill->setCornerRadius(60);
    auto* button = rt.object().addComponent<Button>();
    button->setTargetGraphic(fill);
    Text& t = label(world, "Label", &rt.object(), text, 46, accent ? kPickerInk : kPickerWhite,
                    TextAnchor::MiddleCenter, true);
    // The label fills the pill, so its middle-centre anchor centres the text on the whole button.
    stretchToParent(*RectTransform::of(t.object()));
    button->onClick().addListener(std::move(onClick));
    return *button;
}

}  // namespace eng::ui::detail
