/*
 * Turns a tap on either consent button into one call of a stored callback: Init wires the buttons,
 * Ask opens the popup above its siblings, and Answer closes it.
 */
#include "game/ads/ConsentDialog.h"

#include "game/audio/AudioManager.h"

namespace decider {

void ConsentDialog::Init() {
    SDKBasePopup::Init();
    const eng::Handle<ConsentDialog> self(this);
    if (eng::ui::Button* b = btnAccept.get())
        b->onClick().addListener([self] {
            if (ConsentDialog* d = self.get()) d->OnClickedAcceptButton();
        });
    if (eng::ui::Button* b = btnDecline.get())
        b->onClick().addListener([self] {
            if (ConsentDialog* d = self.get()) d->OnClickedDeclineButton();
        });
}

void ConsentDialog::Ask(std::function<void(bool)> answered) {
    answered_ = std::move(answered);
    Show({});
    object().setAsLastSibling();
}

void ConsentDialog::Answer(bool accepted) {
    // Drops a further tap once the dialog has hidden.
    if (IsHide()) return;
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(SoundGame::Sound_Button);
    Hide();
    // Taken out and cleared before the call, so a callback that calls Ask again keeps its new
    // answer.
    auto answered = std::move(answered_);
    answered_ = nullptr;
    if (answered) answered(accepted);
}

}  // namespace decider
