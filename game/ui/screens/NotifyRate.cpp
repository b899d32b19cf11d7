/*
 * Takes a star rating and acts on it. Show clears the choice and locks both buttons; a star press
 * unlocks them, remembers the star and repaints the row; Rate then reads the remembered star and
 * either records a low score or goes on to a store rating. The pop-in animation is filed under an
 * id made from this object, which is how Show and Hide can both stop it.
 */
#include "game/ui/screens/NotifyRate.h"

#include "engine/tween/tween.h"
#include "game/analytics/AnalyticManager.h"
#include "game/audio/AudioManager.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SManager.h"
#include "game/ui/screens/NativeFeedback.h"

namespace decider {
namespace {

void playSound(SoundGame sound) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(sound);
}

void record(const std::string& name) {
    if (AnalyticManager::HasInstance()) AnalyticManager::Instance()->Record(name);
}

void setInteractable(const eng::Handle<eng::ui::Button>& b, bool on) {
    if (eng::ui::Button* button = b.get()) button->setInteractable(on);
}

}  // namespace

void NotifyRate::Init() {
    BaseNotify::Init();
    BindClick(btnNo, &NotifyRate::OnClickedNoButton);
    BindClick(btnRate, &NotifyRate::OnClickedOkButton);
    const eng::Handle<NotifyRate> self(this);
    for (const auto& star : startItems) {
        RateStartItem* item = star.get();
        if (!item) continue;
        auto* button = item->object().getComponent<eng::ui::Button>();
        if (!button) continue;
        // The listener holds handles and looks both objects up at the press, so it does nothing
        // once the prompt is gone.
        button->onClick().addListener([self, star] {
            if (NotifyRate* n = self.get()) n->OnClickedStarItem(star.get());
        });
    }
}

void NotifyRate::Show(const BusValue& data) {
    BaseNotify::Show(data);
    playSound(SoundGame::Sound_Noti);

    auto& tweens = world().systemOrAdd<eng::TweenManager>();
    const std::string id = eng::tweenIdOf(*this);
    // A bounce left from an earlier showing would compete with the new one for the panel's scale,
    // so it ends before the scale is set back to 0.9.
    tweens.killById(id);
    if (eng::Object* panel = gContainer.get()) {
        panel->setLocalScale({0.9f, 0.9f, 0.9f});
        tweens.sequence(id).setOwner(this).append(
            tweens.scale(panel, 1.0f, 1.0f).setEase(eng::Ease::OutBounce));
    }

    curStartItem = {};
    setInteractable(btnNo, false);
    setInteractable(btnRate, false);
    // Points count from 1 while indexes count from 0: the leftmost star gets 1, the fifth gets 5.
    for (std::size_t i = 0; i < startItems.size(); ++i)
        if (RateStartItem* star = startItems[i].get()) star->InitData(static_cast<int>(i) + 1);
    record("rate_show");
}

void NotifyRate::Hide() {
    BaseNotify::Hide();
    world().systemOrAdd<eng::TweenManager>().killById(eng::tweenIdOf(*this));
}

void NotifyRate::OnClickedStarItem(RateStartItem* v) {
    playSound(SoundGame::Sound_Button);
    if (!v) return;
    // The two buttons are unlocked together, so the state of No tells whether this is the first
    // star pressed since Show.
    if (eng::ui::Button* no = btnNo.get(); no && !no->interactable()) {
        setInteractable(btnNo, true);
        setInteractable(btnRate, true);
    }
    curStartItem = v;
    // Lights the pressed star and those before it: for a star with 3 points, indexes 0, 1 and 2
    // are lit and the rest go dark, which also lowers an earlier, higher choice.
    for (std::size_t i = 0; i < startItems.size(); ++i)
        if (RateStartItem* star = startItems[i].get()) star->SetRate(static_cast<int>(i) < v->Point());
}

void NotifyRate::OnClickedNoButton() {
    Hide();
}

void NotifyRate::OnClickedOkButton() {
    // The button is disabled until a star is pressed; a call without one only closes.
    const RateStartItem* chosen = curStartItem.get();
    Hide();
    if (!chosen) return;
    if (chosen->Point() < 4) {
        record("rate_show_3");
        return;
    }
    record("rate_show_4");
    SDataManager* data = SDataManager::Instance();
    // Marked before the store is tried, so the app counts as rated even if the review or the page
    // then fails.
    if (data) data->DoneRatedApp();
    SManager* sdk = SManager::Instance();
    if (!sdk || !sdk->Native()) return;
    AppRating* rating = sdk->GetAppRating();
    // Counts 0 to 2 qualify for the in-app review; from 3 on, or without the data manager, the
    // store page is used.
    const bool early = data && data->GetOpenAppCount() < 3;
    const NativeResult r =
        early && rating && rating->IsReady() ? rating->RateAndReview() : sdk->Native()->GotoRateAppByUrl();
    ShowNativeFeedback(r, NativeTarget::StorePage);
}

bool NotifyRate::OnBackPressed() {
    if (eng::ui::Button* no = btnNo.get(); no && no->interactable()) OnClickedNoButton();
    return true;
}

}  // namespace decider
