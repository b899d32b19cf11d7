// Where the simulated networks' house ads and our consent dialog are drawn: the in-house
// layer's container, above the game's five UI layers, so a screen change never hides them.
// A shown banner keeps its strip: the arena's camera, the screens and the HUDs are fitted to
// the rest of the screen. A full-screen card over a match (from ReadyMatch to the result) freezes the match
// as the pause button does, without the pause popup; it resumes where it stood when the card closes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/ads/SimAdNetwork.h"

namespace decider {

class AdCard;
class AdBanner;
class ConsentDialog;

class AdViews : public AdPresenter {
public:
    static constexpr const char* kCardPath = "Tessarin/Prefabs/pAdCard";
    static constexpr const char* kBannerPath = "Tessarin/Prefabs/pAdBanner";
    static constexpr const char* kConsentPath = "Tessarin/Prefabs/pConsent";

    bool ShowFullScreen(AdKind kind, const std::string& network, AdShowEvents events) override;
    bool ShowBanner(const std::string& network, int position) override;
    void HideBanner(const std::string& network) override;
    // False when there is nothing to draw on (then nothing is asked).
    bool ShowConsent(std::function<void(bool accepted)> answered);

    // The views, once built (none before).
    AdCard* Card() const;
    AdBanner* Banner() const;
    ConsentDialog* Consent() const;
    // A full-screen card is on screen.
    bool CardShown() const;
    // The match was frozen by the card on screen.
    bool FrozeMatch() const { return frozeMatch_; }

    void Release();

private:
    eng::Object* Build(eng::Handle<eng::Object>& field, const char* path);
    void FreezeMatch();
    void ThawMatch();
    void Reserve(float bottom, float top);

    eng::Handle<eng::Object> card_, banner_, consent_;
    std::string bannerNetwork_;
    bool frozeMatch_ = false;
    // Tells a card's close, which may come after these views are gone, whether they are still here.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace decider
