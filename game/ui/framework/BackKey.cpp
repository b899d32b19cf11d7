/*
 * Passes fresh Back presses to the UI manager while it exists; the input system, held by plain
 * reference and used again in the destructor, must outlive this object.
 */
#include "game/ui/framework/BackKey.h"

#include "engine/input/input.h"
#include "game/ui/framework/UIManager.h"

namespace decider {

BackKey::BackKey(UIManager& ui, eng::InputSystem& input) : ui_(&ui), input_(input) {
    input_.addListener(*this, kInputPriority);
}

BackKey::~BackKey() {
    input_.removeListener(*this);
}

bool BackKey::onKeyEvent(const eng::KeyEvent& event) {
    if (!event.isBack() || !event.down || event.repeat) return false;
    UIManager* ui = ui_.get();
    return ui && ui->OnBackPressed();
}

}  // namespace decider
