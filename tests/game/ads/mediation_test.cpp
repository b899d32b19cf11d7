// Picking a network by the configured order, the frequency roll, the hold-back after a
// full-screen ad, the app-open cap and the fallback when a network fails, on the simulated
// networks of the fixture configuration.
#include <gtest/gtest.h>

#include "ads/AdsTestApp.h"

namespace decider::testing {
namespace {

// No app-open ads unless a test wants them: they would cover everything at start.
void NoOpen(nlohmann::json& c) {
    // A cap of zero: no app-open ad is ever due.
    c["AdsModel"]["OpenTime"] = 0;
}

// Starts the app and lets both networks initialise and load.
std::unique_ptr<AdsStart> Ready(const AdsStart::Edit& edit = NoOpen) {
    // The recorder is attached after the start, so the records a test reads begin with its own
    // requests. A test that must change a network before its first load can't use this helper and
    // builds AdsStart itself.
    auto s = std::make_unique<AdsStart>(freshFolder("data"), edit);
    s->RunFor(1.5);
    s->recorder.Attach();
    return s;
}

// The analytics record names the network that was picked, which is how each row tells the two
// apart. A network is passed over when it has nothing loaded, is switched off or is not known by
// name; when none is left, there is neither a card nor a record.
TEST(AdsMediation, AnInterstitialComesFromTheFirstNetworkInTheOrderThatHasOneLoaded) {
    struct Case {
        const char* name;
        std::vector<std::string> order;
        int admobFill, vireoFill;
        bool vireoOn;
        const char* shown;  // the analytics record, "" for none
    } cases[] = {
        {"first has one", {"admob", "vireo"}, 100, 100, true, "ads_in_admob"},
        {"first is empty", {"admob", "vireo"}, 0, 100, true, "ads_in_vireo"},
        {"order reversed", {"vireo", "admob"}, 100, 100, true, "ads_in_vireo"},
        {"names trimmed, any case", {"  ViReO ", "admob"}, 100, 100, true, "ads_in_vireo"},
        {"unknown name skipped", {"bogus", "admob"}, 100, 100, true, "ads_in_admob"},
        {"network switched off skipped", {"vireo", "admob"}, 100, 100, false, "ads_in_admob"},
        {"both empty", {"admob", "vireo"}, 0, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = std::make_unique<AdsStart>(freshFolder("data"), [&](nlohmann::json& j) {
            NoOpen(j);
            j["AdsModel"]["InterstitialOrder"] = c.order;
            // The order still names the network when it is off, so that row shows the switch wins
            // over the order.
            j["AdsModel"]["Vireo"]["IsOn"] = c.vireoOn ? 1 : 0;
        });
        // Fills are drawn when the loads answer, after the networks' start.
        s->admob().SetFillRate(c.admobFill);
        if (c.vireoOn) s->vireo().SetFillRate(c.vireoFill);
        s->RunFor(1.5);
        s->recorder.Attach();
        s->ads().ShowInterstitial(false);
        s->RunFor(0.1);
        // Tests the first character, so the empty string of the last row takes the branch that
        // expects nothing.
        if (*c.shown) {
            EXPECT_EQ(s->recorder.records, std::vector<std::string>{c.shown});
            EXPECT_TRUE(s->cardShown());
        } else {
            EXPECT_TRUE(s->recorder.records.empty());
            EXPECT_FALSE(s->cardShown());
        }
    }
}

// A draw passes when it is not above the frequency: 90 lets 90 through and stops 91. So a
// frequency of 0 still passes the draw 0, and it takes -1 to stop that one as well.
TEST(AdsMediation, TheFrequencyRollLetsThroughDrawsUpToTheFrequency) {
    struct Case {
        int frequency, draw;
        bool shows;
    } cases[] = {{90, 0, true}, {90, 90, true},  {90, 91, false}, {0, 0, true},
                 {0, 1, false}, {100, 99, true}, {-1, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(SAdsManager::PassesFrequency(c.frequency, c.draw), c.shows)
            << c.frequency << " / " << c.draw;
}

// At frequency 0 one draw in a hundred passes, so 300 tries give about 3 cards; the limit of 10
// leaves room for chance. The final request passes false, which skips the roll, and must show a
// card.
TEST(AdsMediation, FrequencyZeroShowsAboutOneInAHundredAndTheRollIsSkippedWithoutFrequency) {
    auto s = Ready([](nlohmann::json& c) {
        NoOpen(c);
        c["AdsModel"]["InterstitialFrequency"] = 0;
    });
    int shown = 0;
    for (int i = 0; i < 300; ++i) {
        s->ads().ShowInterstitial(true);
        if (s->cardShown()) {
            ++shown;
            ASSERT_TRUE(s->CloseCard());
            // Outlasts the thirty-second hold-back, so the next try depends on the roll alone.
            s->RunFor(31);
        }
    }
    EXPECT_LT(shown, 10) << "only the draw 0 passes";
    s->ads().ShowInterstitial(false);
    EXPECT_TRUE(s->cardShown());
}

// The hold-back is counted on the game clock. Forty seconds with the time scale at 0 therefore do
// not count, while 31 s at normal speed are enough.
TEST(AdsMediation, InterstitialsWaitThirtySecondsOfGameTimeAfterAFullScreenAd) {
    struct Case {
        const char* name;
        double wait;
        float timeScale;
        bool second;
    } cases[] = {
        {"10 s later", 10, 1, false},
        {"31 s later", 31, 1, true},
        {"40 s paused", 40, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Ready();
        s->ads().ShowInterstitial(false);
        ASSERT_TRUE(s->cardShown());
        ASSERT_TRUE(s->CloseCard());
        EXPECT_TRUE(s->ads().WaitInterstitialAds());
        s->a->world().clock().setTimeScale(c.timeScale);
        // For the 31 s row this runs 28 s, which with the card's 3 s makes 31, just past the
        // limit; the 10 s row runs 7.
        s->RunFor(c.wait - 3);  // the card took its 3 s
        // Normal time returns before the request, so the paused row is refused for the time not
        // counted and not for being paused at that moment.
        s->a->world().clock().setTimeScale(1);
        // Drops the first ad's record, so the count below belongs to the second request alone.
        s->recorder.Clear();
        s->ads().ShowInterstitial(false);
        EXPECT_EQ(s->cardShown(), c.second);
        EXPECT_EQ(s->recorder.records.size(), c.second ? 1u : 0u);
    }
}

// The refused interstitial leaves no record, so the list holds the rewarded video only.
TEST(AdsMediation, ARewardedVideoAlsoHoldsInterstitialsBack) {
    auto s = Ready();
    s->ads().ShowRewardVideo("test");
    EXPECT_EQ(s->ads().RewardCode, "test");
    ASSERT_TRUE(s->CloseCard());
    s->ads().ShowInterstitial(false);
    EXPECT_FALSE(s->cardShown());
    EXPECT_EQ(s->recorder.records, std::vector<std::string>{"ads_rw_vireo"});
}

TEST(AdsMediation, AppOpenAdsStopAtTheCap) {
    auto s = std::make_unique<AdsStart>(freshFolder("data"),
                                        [](nlohmann::json& c) { c["AdsModel"]["OpenTime"] = 2; });
    // The first shortly after start; the next as soon as it has loaded after the first closed.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(s->RunUntil([&] { return s->cardShown(); }, 3)) << "app-open ad " << i + 1;
        EXPECT_EQ(s->card()->Kind(), AdKind::AppOpen);
        ASSERT_TRUE(s->CloseCard());
    }
    EXPECT_EQ(s->ads().OpenAdsTime(), 2);
    // Once as many ads have been shown as the cap allows, the manager itself reports app-open ads
    // as disabled.
    EXPECT_TRUE(s->ads().DisableOpen());
    // Paused and resumed at once, this stands for a trip to the background and back, which would
    // otherwise bring an app-open ad.
    s->a->world().setAppPaused(true);
    s->a->world().setAppPaused(false);
    EXPECT_FALSE(s->RunUntil([&] { return s->cardShown(); }, 3)) << "no third one, not even on coming back";
}

// The cap of 5 is well above the two ads shown here, so it cannot be what holds an ad back.
TEST(AdsMediation, ComingBackToTheForegroundShowsAnAppOpenAd) {
    auto s = std::make_unique<AdsStart>(freshFolder("data"),
                                        [](nlohmann::json& c) { c["AdsModel"]["OpenTime"] = 5; });
    ASSERT_TRUE(s->RunUntil([&] { return s->cardShown(); }, 3));
    // The one loaded after this closes finds nothing to fill it.
    s->admob().SetFillRate(0);
    ASSERT_TRUE(s->CloseCard());
    // Two seconds without a card show that nothing was loaded after the close, so the next card
    // must come from the return to the foreground.
    EXPECT_FALSE(s->RunUntil([&] { return s->cardShown(); }, 2));
    s->admob().SetFillRate(100);
    s->a->world().setAppPaused(true);
    s->a->world().setAppPaused(false);
    EXPECT_TRUE(s->RunUntil([&] { return s->cardShown(); }, 2));
    // One ad at the start and one on the return; the load that found no fill is not counted.
    EXPECT_EQ(s->ads().OpenAdsTime(), 2);
}

// The failure and the latency are set before the first frame, so they already govern the first
// network's first load. The second network in the order has to serve the request in each case.
TEST(AdsMediation, ANetworkThatFailsHangsOrAnswersLateLeavesTheAppAndTheNextNetworkServes) {
    struct Case {
        const char* name;
        AdFailure failure;
        float latency;
    } cases[] = {
        {"loads fail", AdFailure::FailLoad, 0},
        {"hangs", AdFailure::Hang, 0},
        {"answers late", AdFailure::None, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = std::make_unique<AdsStart>(freshFolder("data"), NoOpen);
        s->admob().SetFailure(c.failure);
        s->admob().SetLatency(c.latency);
        s->RunFor(1.5);
        s->recorder.Attach();
        EXPECT_FALSE(s->ads().AdmobAds()->IsLoadedInterstitial());
        s->ads().ShowInterstitial(false);
        s->RunFor(0.1);
        EXPECT_EQ(s->recorder.records, std::vector<std::string>{"ads_in_vireo"});
        ASSERT_TRUE(s->CloseCard());
        // Whatever the first network says later changes nothing on screen.
        s->RunFor(25);
        // By now more than 26 s have passed, so the answer delayed by 20 s has arrived too, and it
        // must neither open a card nor stop the clock.
        EXPECT_FALSE(s->cardShown());
        EXPECT_EQ(s->a->world().clock().timeScale(), 1);
    }
}

// The failure is set after the load, so the manager picks the first network in good faith and the
// ad breaks only when shown.
TEST(AdsMediation, AnAdThatFailsToShowLeavesTheAppWhereItWasAndTheNetworkLoadsAnother) {
    auto s = Ready();
    s->admob().SetFailure(AdFailure::FailShow);
    s->ads().ShowInterstitial(false);
    s->RunFor(0.5);
    EXPECT_FALSE(s->cardShown());
    EXPECT_EQ(s->a->world().clock().timeScale(), 1);
    EXPECT_EQ(s->recorder.Count(SListenType::ADS_INTERSITITIAL_SHOW), 0);
    // The record is written even though no card appeared and no show event was sent, so it counts
    // the pick and not a display.
    EXPECT_EQ(s->recorder.records, std::vector<std::string>{"ads_in_admob"});
    s->RunFor(1);
    EXPECT_TRUE(s->ads().AdmobAds()->IsLoadedInterstitial()) << "the spent ad was replaced";
    s->admob().SetFailure(AdFailure::None);
    // Longer than the thirty-second hold-back, so the last request cannot be refused on account of
    // the first.
    s->RunFor(31);
    s->ads().ShowInterstitial(false);
    EXPECT_TRUE(s->cardShown());
}

// The adapters exist and are initialised, yet requests of all three kinds lead to no load, no card
// and no record. The load counts belong to the networks, so they also cover the start, before the
// recorder was attached.
TEST(AdsMediation, WithAdvertisingOffNothingIsAskedForButTheAdaptersStillStart) {
    auto s =
        std::make_unique<AdsStart>(freshFolder("data"), [](nlohmann::json& c) { c["AdsModel"]["IsOn"] = 0; });
    s->RunFor(2);
    s->recorder.Attach();
    ASSERT_TRUE(s->ads().AdmobAds());
    ASSERT_TRUE(s->ads().VireoAds());
    EXPECT_TRUE(s->ads().VireoAds()->isInited);
    s->ads().ShowInterstitial(false);
    s->ads().ShowRewardVideo("x");
    s->ads().ShowBanner(false);
    s->RunFor(1);
    EXPECT_EQ(s->admob().Loads() + s->vireo().Loads(), 0);
    EXPECT_FALSE(s->cardShown());
    EXPECT_TRUE(s->recorder.records.empty());
}

}  // namespace
}  // namespace decider::testing
