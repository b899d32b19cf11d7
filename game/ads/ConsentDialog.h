// Our advertising consent dialog: asks once whether ads may be personalised. Accept and
// decline are one tap each; either way the networks run, and nothing is sent anywhere.
#pragma once

#include <functional>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "game/sdk/ui/SDKBasePopup.h"

namespace decider {

class ConsentDialog : public SDKBasePopup {
public:
    const char* typeName() const override { return "ConsentDialog"; }

    // Editor-set.
    eng::Handle<eng::ui::Button> btnAccept, btnDecline;

    void Init() override;
    // `answered(accepted)` runs once, on the first tap.
    void Ask(std::function<void(bool accepted)> answered);
    void OnClickedAcceptButton() { Answer(true); }
    void OnClickedDeclineButton() { Answer(false); }

private:
    void Answer(bool accepted);
    std::function<void(bool)> answered_;
};

}  // namespace decider
