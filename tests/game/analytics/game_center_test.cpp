/*
 * Exercises the leaderboard component from sign-in to display. A Center builds an app on a fresh
 * folder, puts the component on an object in its world, and init hands it a model whose IsOn value
 * decides whether sign-in happens. Scores then go in through ReportScore and come back through
 * RetrieveScore, Places or the showLeaderboard callback. The listener, analytics and SDK managers
 * are reached through Instance().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/analytics/AnalyticManager.h"
#include "game/analytics/SGameCenter.h"
#include "game/sdk/core/SListenerManager.h"
#include "game/sdk/core/SManager.h"
#include "support/TestApp.h"

namespace decider {
namespace {

using testing::TestApp;

struct Center {
    explicit Center(const std::filesystem::path& folder) : app(folder) {
        center = app.world->createObject("SGameCenter")->addComponent<SGameCenter>();
    }
    void init(int isOn, const std::string& id) {
        GameCenterModel m;
        m.IsOn = isOn;
        m.LeaderboardID = id;
        center->Init(m);
    }
    TestApp app;
    // Points at a component on an object of app's world, so it is usable only while app lives.
    SGameCenter* center = nullptr;
};

TEST(SGameCenter, SignedInReportsKeepTheBestAndRankTheBoard) {
    Center c(testing::freshFolder("data"));
    int authenticated = 0;
    struct Counter {
        int* n;
        void On(const BusValue&) { ++*n; }
    } counter{&authenticated};
    // Registered before init, because the event is sent during Init: the count is read right after
    // it, with no tick between.
    SListenerManager::Instance()->Register(SListenType::GAMECENTER_AUTHENTICATED,
                                           BusHandler::Make(&counter, &Counter::On));
    c.init(1, "  weekly  ");
    EXPECT_TRUE(c.center->IsInitialized());
    EXPECT_EQ(authenticated, 1);
    EXPECT_EQ(c.center->data->LeaderboardID, "weekly") << "trimmed at sign-in";
    c.center->ReportScore(40);
    // A lower score must not replace the 40, and the 7 on "other" must not show up among the
    // places of "weekly".
    c.center->ReportScore(25);
    c.center->ReportScore("other", 7);
    // Written straight to the store as a second player: 90 beats 40, so ann comes first and the
    // local player gets rank 2.
    c.app.store->scores()->report("weekly", "ann", 90);
    std::int64_t mine = 0;
    c.center->RetrieveScore("weekly", [&](std::int64_t v) { mine = v; });
    EXPECT_EQ(mine, 40);
    // A board without a score still calls back, with -1, which overwrites the 40 left in mine.
    c.center->RetrieveScore("never", [&](std::int64_t v) { mine = v; });
    EXPECT_EQ(mine, -1);
    auto places = c.center->Places("weekly");
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].player, "ann");
    EXPECT_EQ(places[1].player, c.center->LocalPlayer());
    EXPECT_EQ(places[1].rank, 2);
    SListenerManager::Instance()->Unregister(SListenType::GAMECENTER_AUTHENTICATED,
                                             BusHandler::Make(&counter, &Counter::On));
}

TEST(SGameCenter, WithoutSignInNothingIsReportedOrCalledBack) {
    Center c(testing::freshFolder("data"));
    // A non-zero IsOn is not enough: 1 signs in, 2 does not.
    c.init(2, "weekly");
    EXPECT_FALSE(c.center->IsInitialized());
    c.center->ReportScore(40);
    // Signed out, the callback is not run at all, unlike the -1 given for an unknown board.
    bool called = false;
    c.center->RetrieveScore("weekly", [&](std::int64_t) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(c.center->Places("weekly").empty());
}

TEST(SGameCenter, OpeningTheBoardIsRecordedAndShowsItsPlaces) {
    Center c(testing::freshFolder("data"));
    AnalyticManager::Instance()->Init(false);
    c.init(1, "weekly");
    c.center->ReportScore(12);
    std::vector<eng::ScoreEntry> shown;
    // Copies the entries out, so they can be checked once the call is over.
    c.center->showLeaderboard = [&](const std::string&, const std::vector<eng::ScoreEntry>& p) { shown = p; };
    c.center->ShowLeaderboardUI();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].score, 12);
    const auto& r = AnalyticManager::Instance()->Records();
    EXPECT_NE(std::find(r.begin(), r.end(), "s_leaderboard"), r.end());
}

TEST(SGameCenter, TheSdkMakesItOnRequestWhateverTheConfigurationSays) {
    TestApp app(testing::freshFolder("data"));
    SManager::Instance()->Init(false);
    SGameCenter* center = SManager::Instance()->CreateGameCenter();
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(SManager::Instance()->GameCenter(), center);
    EXPECT_EQ(SManager::Instance()->CreateGameCenter(), center) << "one per run";
}

}  // namespace
}  // namespace decider
