/*
 * Gives the popups their shared layout, show, hide and pop animation. Visibility lives in the
 * canvas group and isHide while the object itself stays active, so code that asks whether a popup
 * is up must look at IsHide too. Init stretches the popup over its parent and leaves it hidden
 * until Show.
 */
#include "game/sdk/ui/SDKBasePopup.h"

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace decider {

// Show and Hide call this as well, so they work even before Init has run.
void SDKBasePopup::EnsureCanvasGroup() {
    if (canvasGroup) return;
    auto* group = object().getComponent<eng::ui::CanvasGroup>();
    if (!group) group = object().addComponent<eng::ui::CanvasGroup>();
    canvasGroup = group;
}

void SDKBasePopup::Init() {
    eng::Object& o = object();
    o.setActive(true);
    o.setLocalScale({1, 1, 1});
    o.setLocalPosition({0, 0, 0});
    if (auto* rt = eng::ui::RectTransform::of(o)) {
        rt->setPivot({0.5f, 0.5f});
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({1, 1});
        rt->setOffsetMin({0, 0});
        rt->setOffsetMax({0, 0});
    }
    EnsureCanvasGroup();
    // A virtual call: a derived Hide runs here before the first Show and has to cope with that.
    Hide();
}

void SDKBasePopup::Show(const BusValue& data) {
    (void)data;
    EnsureCanvasGroup();
    isHide = false;
    canvasGroup->setAlpha(1);
    canvasGroup->setBlocksRaycasts(true);
    AnimationShow();
}

void SDKBasePopup::Hide() {
    EnsureCanvasGroup();
    isHide = true;
    canvasGroup->setAlpha(0);
    canvasGroup->setBlocksRaycasts(false);
}

void SDKBasePopup::AnimationShow() {
    eng::Object* panel = pContainer.get();
    if (!panel) return;
    panel->setLocalScale({0.9f, 0.9f, 0.9f});
    auto& tweens = world().systemOrAdd<eng::TweenManager>();
    const std::string id = eng::tweenIdOf(*this);
    tweens.killById(id);  // a show still running ends here, and its end handler sets the scale to 1
    // The panel may be destroyed before the sequence ends, so the end handler looks it up through
    // a handle.
    const eng::Handle<eng::Object> target(panel);
    tweens.sequence(id)
        .setOwner(this)
        .append(tweens.scale(panel, 1.1f, 0.5f))
        .append(tweens.scale(panel, 1.0f, 0.5f))
        .onKill([target] {
            if (eng::Object* p = target.get()) p->setLocalScale({1, 1, 1});
        });
}

}  // namespace decider
