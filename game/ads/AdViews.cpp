/*
 * Builds the ad card, the banner and the consent dialog on first use and keeps handles to them for
 * later. A full-screen ad pauses a running match until its `closed` event, and a banner reserves
 * its height so that screens and HUDs move off it. When a view cannot be built, the Show call
 * returns false and calls none of the caller's handlers.
 */
#include "game/ads/AdViews.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/AdBanner.h"
#include "game/ads/AdCard.h"
#include "game/ads/ConsentDialog.h"
#include "game/core/LevelManager.h"
#include "game/core/Platform.h"
#include "game/sdk/core/SManager.h"
#include "game/ui/framework/UIManager.h"

namespace decider {

eng::Object* AdViews::Build(eng::Handle<eng::Object>& field, const char* path) {
    // An object that has died since is built anew, and Init() then runs on the new one.
    if (eng::Object* o = field.get(); o && o->alive()) return o;
    if (!SManager::HasInstance()) return nullptr;
    eng::Object* container = SManager::Instance()->Container();
    auto* p = Platform::Get();
    if (!container || !p || !p->registry || !p->resources) return nullptr;
    auto built =
        eng::instantiate(SManager::Instance()->world(), *p->registry, *p->resources, path, container);
    if (!built) {
        eng::logWarning("ads: ", built.error().message);
        return nullptr;
    }
    eng::Object* o = built.value();
    field = o;
    if (auto* e = o->getComponent<SBaseElement>()) e->Init();
    return o;
}

AdCard* AdViews::Card() const {
    eng::Object* o = card_.get();
    return o ? o->getComponent<AdCard>() : nullptr;
}

AdBanner* AdViews::Banner() const {
    eng::Object* o = banner_.get();
    return o ? o->getComponent<AdBanner>() : nullptr;
}

ConsentDialog* AdViews::Consent() const {
    eng::Object* o = consent_.get();
    return o ? o->getComponent<ConsentDialog>() : nullptr;
}

bool AdViews::CardShown() const {
    const AdCard* c = Card();
    return c && !c->IsHide();
}

bool AdViews::ShowFullScreen(AdKind kind, const std::string& network, AdShowEvents events) {
    // One full-screen ad at a time: a second one fails to show and leaves the first alone.
    if (CardShown()) return false;
    eng::Object* o = Build(card_, kCardPath);
    AdCard* card = o ? o->getComponent<AdCard>() : nullptr;
    if (!card) return false;
    // Frozen only once there is a card to present, since the thaw depends on that card's `closed`.
    FreezeMatch();
    auto closed = std::move(events.closed);
    // The card may outlive this object, so the weak pointer is checked before `this` is touched;
    // the caller's handler runs either way. Thawing comes first, so a handler that shows another
    // ad can freeze the match afresh.
    events.closed = [this, alive = std::weak_ptr<int>(alive_), closed = std::move(closed)] {
        if (!alive.expired()) ThawMatch();
        if (closed) closed();
    };
    card->Present(kind, network, std::move(events));
    return true;
}

bool AdViews::ShowBanner(const std::string& network, int position) {
    eng::Object* o = Build(banner_, kBannerPath);
    AdBanner* banner = o ? o->getComponent<AdBanner>() : nullptr;
    if (!banner) return false;
    bannerNetwork_ = network;
    banner->Place(position, network);
    banner->Show({});
    // Reads the position back from the banner, which turns all but 1 into 0. Position 0 reserves
    // 96 at the bottom and nothing at the top, position 1 the reverse.
    Reserve(banner->Position() == 0 ? AdBanner::kHeight : 0, banner->Position() == 1 ? AdBanner::kHeight : 0);
    return true;
}

void AdViews::HideBanner(const std::string& network) {
    AdBanner* banner = Banner();
    // Only the network that showed the banner last can hide it; a late call from an earlier one
    // leaves the strip alone.
    if (!banner || network != bannerNetwork_) return;
    banner->Hide();
    Reserve(0, 0);
}

bool AdViews::ShowConsent(std::function<void(bool)> answered) {
    eng::Object* o = Build(consent_, kConsentPath);
    ConsentDialog* dialog = o ? o->getComponent<ConsentDialog>() : nullptr;
    if (!dialog) return false;
    dialog->Ask(std::move(answered));
    return true;
}

void AdViews::Reserve(float bottom, float top) {
    if (!UIManager::HasInstance()) return;
    UIManager* ui = UIManager::Instance();
    ui->SetReserved(bottom, top);
    // Screens and HUDs follow the arena's picture off the strip (the play screen's buttons are
    // placed from the middle, as the arena is); popups and notices keep the whole screen.
    for (eng::Object* layer : {ui->gScreenContainer.get(), ui->gHudContainer.get()})
        if (auto* rt = layer ? eng::ui::RectTransform::of(*layer) : nullptr) {
            rt->setOffsetMin({0, bottom});
            // Offsets grow upwards, so an inset from the top is negative: 96 becomes -96.
            rt->setOffsetMax({0, -top});
        }
}

void AdViews::FreezeMatch() {
    if (frozeMatch_ || !SManager::HasInstance()) return;
    eng::World& w = SManager::Instance()->world();
    // Looked up, not made: a run without the match flow has no match to freeze.
    LevelManager* level = w.findObjectOfType<LevelManager>();
    // A match that is already paused is left alone and `frozeMatch_` stays false, so the end of
    // the ad does not undo someone else's pause.
    if (!level || !level->IsMatchOn() || w.clock().timeScale() <= 0) return;
    level->PauseMatch(true);
    frozeMatch_ = true;
}

void AdViews::ThawMatch() {
    if (!frozeMatch_) return;
    frozeMatch_ = false;
    if (!SManager::HasInstance()) return;
    eng::World& w = SManager::Instance()->world();
    LevelManager* level = w.findObjectOfType<LevelManager>();
    // Left or ended meanwhile: nothing to resume.
    if (level && level->IsMatchOn() && w.clock().timeScale() <= 0) level->PauseMatch(false);
}

// Lets go of the handles without destroying the objects; the next Show call builds new ones.
void AdViews::Release() {
    card_ = {};
    banner_ = {};
    consent_ = {};
    frozeMatch_ = false;
}

}  // namespace decider
