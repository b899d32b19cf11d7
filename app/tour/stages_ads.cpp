// The tour's pictures of advertising, with the fixture configuration that switches both
// simulated networks on: the consent dialog on a first start, an interstitial house ad with
// its close button shown, a rewarded card counting down, and the banner strip at the bottom of
// the fall board mid-match, the board fitted above it.
#include <string>

#include <nlohmann/json.hpp>

#include "app/tour/match_stage_steps.h"
#include "app/tour/tour.h"
#include "engine/resources/resources.h"
#include "game/ads/AdCard.h"
#include "game/ads/AdConsent.h"
#include "game/ads/SAdsManager.h"

namespace app::tour {
namespace {

using namespace decider;

// The fixture configuration; `openTime` app-open ads a run, the banner at `bannerPosition`
// (0 bottom, 1 top).
std::string adsConfig(int openTime, int bannerPosition = 0) {
    auto text = eng::ResourceRoots::installed().readText("Tessarin/Files/config_ads_fixture", {".json"});
    if (!text) return "";
    nlohmann::json c = nlohmann::json::parse(text.value(), nullptr, false);
    if (c.is_discarded()) return "";
    c["AdsModel"]["OpenTime"] = openTime;
    c["AdsModel"]["BannerPosition"] = bannerPosition;
    return c.dump();
}

void toMenu(Context& c) {
    c.advance(ScreenLoading::kMaxDuration + 0.5);
}

// Consent given before the networks start, so the first one loads at once.
void consented(Context& c) {
    AdConsent::Store(true);
    toMenu(c);
}

}  // namespace

std::vector<Stage> adsStages() {
    return {
        {"ads_consent.png",
         "The advertising consent dialog on a first start with ads on: accept or decline, one tap each",
         [](Context& c) {
             toMenu(c);
             c.advance(1.2);
         },
         adsConfig(0)},
        {"ads_interstitial.png",
         "An interstitial house ad from a simulated network over the menu, labelled as an advertisement, "
         "its close button shown after 3 s",
         [](Context& c) {
             consented(c);
             SAdsManager::Instance()->ShowInterstitial(false);
             c.advance(AdCard::kCloseDelay + 0.2);
         },
         adsConfig(0)},
        {"ads_rewarded.png", "A rewarded house ad counting down to its reward",
         [](Context& c) {
             consented(c);
             SAdsManager::Instance()->ShowRewardVideo("tour");
             c.advance(1.5);
         },
         adsConfig(0)},
        {"ads_banner_match.png",
         "The banner strip at the bottom during a match on the fall board (code 7F3A-21C9): the board, "
         "the scoreboard and the pause button fitted above it",
         [](Context& c) {
             AdConsent::Store(true);
             match_steps::midMatch(c, 6, 8);
         },
         adsConfig(0)},
        {"ads_banner_top_match.png",
         "The banner strip at the top during a football match (code 7F3A-21C9): the scoreboard, the pitch "
         "and the pause button fitted below it",
         [](Context& c) {
             AdConsent::Store(true);
             match_steps::midMatch(c, 5, 8);
         },
         adsConfig(0, 1)},
        {"ads_banner_result.png",
         "The banner strip under the result popup of a real 30' match (code 7F3A-21C9)",
         [](Context& c) {
             AdConsent::Store(true);
             match_steps::result(c, 5);
         },
         adsConfig(0)},
        {"ads_banner_options.png", "The banner strip under the match options popup",
         [](Context& c) {
             AdConsent::Store(true);
             match_steps::openOptions(c, 2);
         },
         adsConfig(0)},
        {"ads_banner_menu.png", "The banner strip under the menu, whose cards are fitted above it",
         [](Context& c) {
             consented(c);
             c.advance(1.5);
         },
         adsConfig(0)},
    };
}

}  // namespace app::tour
