#include "game/sdk/ui/SdkBackGuard.h"

#include "engine/input/input.h"
#include "game/sdk/ui/SDKBasePopup.h"

namespace decider {

SdkBackGuard::SdkBackGuard(eng::Handle<eng::Object> container, eng::InputSystem& input)
    : container_(std::move(container)), input_(input) {
    input_.addListener(*this, kInputPriority);
}

SdkBackGuard::~SdkBackGuard() {
    input_.removeListener(*this);
}

bool SdkBackGuard::PopupShown() const {
    const eng::Object* c = container_.get();
    if (!c || !c->activeInHierarchy()) return false;
    for (const eng::Object* child : c->children())
        if (const auto* popup = child->getComponent<SDKBasePopup>();
            popup && !popup->IsHide() && child->activeInHierarchy())
            return true;
    return false;
}

bool SdkBackGuard::onKeyEvent(const eng::KeyEvent& event) {
    return event.isBack() && PopupShown();
}

}  // namespace decider
