// Back (Escape on the desktop, the back button on a phone) for the UI: the UI manager listens
// for it and hands it to the shown elements front to back (notices over popups over screens;
// in a layer, the one drawn last first). The first element whose OnBackPressed() returns true,
// or that declares IgnoreBack, ends the walk. A focused text field sees the key before this
// (the UI toolkit listens at a higher priority).
#pragma once

#include "engine/core/handle.h"
#include "engine/input/input_events.h"

namespace eng {
class InputSystem;
}

namespace decider {

class UIManager;

class BackKey : public eng::InputListener {
public:
    static constexpr int kInputPriority = 0;

    BackKey(UIManager& ui, eng::InputSystem& input);
    ~BackKey() override;
    BackKey(const BackKey&) = delete;
    BackKey& operator=(const BackKey&) = delete;

    // Presses only: releases and key repeats do nothing.
    bool onKeyEvent(const eng::KeyEvent& event) override;

private:
    eng::Handle<UIManager> ui_;
    eng::InputSystem& input_;
};

}  // namespace decider
