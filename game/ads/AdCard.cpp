/*
 * Runs one ad at a time on a reusable card. Present() stores the events and restarts the timer,
 * onTick() adds up unscaled time until the reward or the close button is due, and Hide() ends the
 * ad by calling `closed`.
 */
#include "game/ads/AdCard.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"

namespace decider {

void AdCard::onCreate() {
    SDKBasePopup::onCreate();
    world().systemOrAdd<eng::InputSystem>().addListener(*this, kInputPriority);
    listening_ = true;
}

void AdCard::onDestroy() {
    if (listening_) {
        if (auto* input = world().system<eng::InputSystem>()) input->removeListener(*this);
        listening_ = false;
    }
    SDKBasePopup::onDestroy();
}

void AdCard::Init() {
    SDKBasePopup::Init();
    if (eng::ui::Button* b = btnClose.get()) {
        // The listener holds a handle instead of `this`, so a click that arrives after the card is
        // gone does nothing.
        const eng::Handle<AdCard> self(this);
        b->onClick().addListener([self] {
            if (AdCard* c = self.get()) c->OnClickedCloseButton();
        });
    }
    ShowClose(false);
}

void AdCard::Present(AdKind kind, const std::string& network, AdShowEvents events) {
    kind_ = kind;
    events_ = std::move(events);
    elapsed_ = 0;
    rewarded_ = false;
    Show({});
    object().setAsLastSibling();
    if (eng::ui::Text* t = tmpKind.get())
        t->setText(kind == AdKind::Rewarded  ? "Rewarded video"
                   : kind == AdKind::AppOpen ? "Welcome back"
                                             : "Between games");
    if (eng::ui::Text* t = tmpNetwork.get())
        t->setText("House ad served by the test network \"" + network + "\"");
    ShowClose(false);
    UpdateCountdown();
}

void AdCard::ShowClose(bool shown) {
    closeShown_ = shown;
    if (eng::ui::Button* b = btnClose.get()) b->object().setActive(shown);
}

void AdCard::UpdateCountdown() {
    eng::ui::Text* t = tmpCountdown.get();
    if (!t) return;
    const double total = kind_ == AdKind::Rewarded ? kRewardSeconds : kCloseDelay;
    // Rounded up, so 2.6 s left reads 3 and 0 comes only at the end. The 1e-9 keeps rounding noise
    // such as 2.0000000001 from reading 3.
    const int left = static_cast<int>(std::ceil(std::max(0.0, total - elapsed_) - 1e-9));
    if (kind_ == AdKind::Rewarded)
        t->setText(rewarded_ ? "Reward earned" : "Reward in " + std::to_string(left) + " s");
    else
        t->setText(closeShown_ ? "" : "You can close this ad in " + std::to_string(left) + " s");
}

void AdCard::onTick(float) {
    if (IsHide()) return;
    elapsed_ += world().clock().unscaledDeltaTime();
    if (kind_ == AdKind::Rewarded) {
        if (!rewarded_ && elapsed_ + 1e-9 >= kRewardSeconds) {
            rewarded_ = true;
            ShowClose(true);
            // Called through a copy, because the handler may hide the card and Hide() empties
            // events_. `rewarded_` is already set, so the reward is granted once per showing.
            if (auto rewarded = events_.rewarded) rewarded();
        }
    } else if (!closeShown_ && elapsed_ + 1e-9 >= kCloseDelay) {
        ShowClose(true);
    }
    UpdateCountdown();
}

void AdCard::OnClickedCloseButton() {
    if (IsHide() || !closeShown_) return;
    Hide();
}

void AdCard::Hide() {
    const bool wasShown = !IsHide();
    SDKBasePopup::Hide();
    ShowClose(false);
    if (!wasShown) return;
    // The handler may show the next ad on this very card.
    auto closed = std::move(events_.closed);
    // Emptied before the call, so that events stored by a Present() inside the handler survive.
    events_ = {};
    if (closed) closed();
}

bool AdCard::onKeyEvent(const eng::KeyEvent& event) {
    // While the card shows, Back is consumed on press and release alike, even before it may close
    // anything.
    if (!event.isBack() || IsHide() || !object().activeInHierarchy()) return false;
    if (event.down && closeShown_) OnClickedCloseButton();
    return true;
}

}  // namespace decider
