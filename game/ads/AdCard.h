// The full-screen house ad: an interstitial or app-open card whose close button appears after
// a few seconds, or a rewarded card that counts down and then grants its reward. Plainly
// labelled as an advertisement. Its timers run on unscaled ticks, so the close button appears
// even while the game is paused; Back closes the card only once the close button shows.
#pragma once

#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/input/input_events.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/SimAdNetwork.h"
#include "game/sdk/ui/SDKBasePopup.h"

namespace decider {

class AdCard : public SDKBasePopup, public eng::InputListener {
public:
    const char* typeName() const override { return "AdCard"; }

    // Seconds of unscaled time before the close button of an interstitial or app-open card
    // appears, and of a rewarded card's countdown.
    static constexpr double kCloseDelay = 3;
    static constexpr double kRewardSeconds = 5;
    // Above the in-house layer's Back guard, which swallows Back while a card shows.
    static constexpr int kInputPriority = 2;

    // Editor-set.
    eng::Handle<eng::ui::Text> tmpKind, tmpNetwork, tmpCountdown;
    eng::Handle<eng::ui::Button> btnClose;

    void Init() override;
    // Hiding a shown card, by its close button or because the in-house layer hides every popup
    // for one of its own, ends the ad: `closed` is reported once either way.
    void Hide() override;
    void Present(AdKind kind, const std::string& network, AdShowEvents events);
    void OnClickedCloseButton();

    AdKind Kind() const { return kind_; }
    bool IsCloseShown() const { return closeShown_; }
    bool IsRewarded() const { return rewarded_; }

    bool onKeyEvent(const eng::KeyEvent& event) override;

protected:
    void onCreate() override;
    void onDestroy() override;
    void onTick(float dt) override;

private:
    void ShowClose(bool shown);
    void UpdateCountdown();

    AdKind kind_ = AdKind::Interstitial;
    AdShowEvents events_;
    double elapsed_ = 0;
    bool closeShown_ = false;
    bool rewarded_ = false;
    bool listening_ = false;
};

}  // namespace decider
