// Back while an in-house popup is shown goes to the topmost one (OnClickedBackButton: a sheet
// closes, the forced update has no way out), and whatever lies behind it (the game's own UI)
// must not see the key. Listens just above the UI
// manager's Back and just below the UI toolkit (a focused text field still gets its keys).
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/input/input_events.h"

namespace eng {
class InputSystem;
}

namespace decider {

class SdkBackGuard : public eng::InputListener {
public:
    static constexpr int kInputPriority = 1;

    SdkBackGuard(eng::Handle<eng::Object> container, eng::InputSystem& input);
    ~SdkBackGuard() override;
    SdkBackGuard(const SdkBackGuard&) = delete;
    SdkBackGuard& operator=(const SdkBackGuard&) = delete;

    bool onKeyEvent(const eng::KeyEvent& event) override;

    // A shown popup under the container.
    bool PopupShown() const;

private:
    eng::Handle<eng::Object> container_;
    eng::InputSystem& input_;
};

}  // namespace decider
