/*
 * Takes the Back key while an in-house popup is up and hands the press to the topmost one.
 * PopupShown decides whether the key is taken at all, and onKeyEvent then finds the popup to tell.
 * The guard is registered as a listener for its whole lifetime, so the input system must outlive
 * it.
 */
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

// Looks at the container's direct children only; a popup nested deeper is not found.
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
    if (!event.isBack() || !PopupShown()) return false;
    // The topmost shown popup decides: a sheet closes, the forced update has no way out.
    if (event.down && !event.repeat) {
        // Needs no null check: PopupShown has just found a popup under this container.
        const eng::Object* c = container_.get();
        const auto& children = c->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* popup = (*it)->getComponent<SDKBasePopup>();
                popup && !popup->IsHide() && (*it)->activeInHierarchy()) {
                // The handler may hide or destroy the popup, so the walk ends here without
                // touching it or the list again.
                popup->OnClickedBackButton();
                break;
            }
    }
    // Repeats and releases are taken too while a popup is shown, but they trigger nothing.
    return true;
}

}  // namespace decider
