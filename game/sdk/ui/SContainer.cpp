#include "game/sdk/ui/SContainer.h"

#include "engine/core/object.h"
#include "engine/ui/ui.h"
#include "game/sdk/config/SConstant.h"
#include "game/ui/framework/Theme.h"

namespace decider {

void SContainer::onCreate() {
    object().setName(SConstant::SDK_CONTAINER);
}

void SContainer::Init() {
    eng::Object& o = object();
    o.setLocalScale({1, 1, 1});
    o.setLocalPosition({0, 0, 0});
    auto* rt = eng::ui::RectTransform::of(o);
    if (!rt) rt = o.addComponent<eng::ui::RectTransform>();
    // The whole canvas, as wide as the game's layers may be: the desktop letterboxes the
    // portrait layout, and the in-house elements sit inside it with the app's own.
    eng::ui::stretchToParent(*rt);
    rt->setMaxAspect(theme::kWidestLayout);
}

}  // namespace decider
