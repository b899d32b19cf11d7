/*
 * Lays a strip across the full width at the top or bottom edge and shows or hides it through a
 * CanvasGroup's alpha and raycast blocking, leaving the object itself active.
 */
#include "game/ads/AdBanner.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace decider {

void AdBanner::Init() {
    auto* g = object().getComponent<eng::ui::CanvasGroup>();
    group_ = g ? g : object().addComponent<eng::ui::CanvasGroup>();
    object().setLocalScale({1, 1, 1});
    Place(position_, "");
    Hide();
}

void AdBanner::Place(int position, const std::string& network) {
    position_ = position == 1 ? 1 : 0;
    if (auto* rt = eng::ui::RectTransform::of(object())) {
        // One number sets both anchors and the pivot, so the strip always lies inside the screen:
        // at 1 its upper edge sits on the screen's top and it reaches 96 units down.
        const float edge = position_ == 1 ? 1.0f : 0.0f;
        rt->setAnchorMin({0, edge});
        rt->setAnchorMax({1, edge});
        rt->setPivot({0.5f, edge});
        rt->setSizeDelta({0, kHeight});
        rt->setAnchoredPosition({0, 0});
    }
    if (eng::ui::Text* t = tmpNetwork.get(); t && !network.empty())
        t->setText("Six games, one fair decision · " + network);
}

void AdBanner::Show(const BusValue&) {
    shown_ = true;
    if (auto* g = group_.get()) {
        g->setAlpha(1);
        g->setBlocksRaycasts(true);
    }
}

void AdBanner::Hide() {
    shown_ = false;
    if (auto* g = group_.get()) {
        g->setAlpha(0);
        g->setBlocksRaycasts(false);
    }
}

}  // namespace decider
