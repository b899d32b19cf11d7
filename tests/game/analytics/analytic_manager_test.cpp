/*
 * Checks how analytics events are named, held during a frame and then written to the store's event
 * log by the recorder's own tick. An event passes from Record, or from a broadcast on the bus,
 * into a queue, and the next recorder tick commits the whole queue at once, so a test has to tick
 * the world before it looks in the log. The managers are shared instances reached through
 * Instance(), and each test first builds an app on a fresh folder for them to work in. The last
 * test boots the level manager as well, to check when the rating notice may appear.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "game/analytics/AnalyticManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SListenerManager.h"
#include "game/sdk/core/SManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/ScreenStubs.h"
#include "support/TestApp.h"

namespace decider {
namespace {

using testing::TestApp;

// The world is moved on in ticks of 1/60 s, so a number of seconds times this gives the ticks to
// run.
constexpr int kTicksPerSecond = 60;

// Names come in log order with the newest last, which the tests rely on when they compare the end
// of the list.
std::vector<std::string> storedNames(TestApp& app) {
    std::vector<std::string> names;
    for (const auto& e : app.store->events()->list()) names.push_back(e.name);
    return names;
}

// Takes the final name, with its prefix and in lower case, and finds only what has been committed;
// an event still waiting for the recorder's tick is not seen.
bool stored(TestApp& app, const std::string& name) {
    auto names = storedNames(app);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The name gets its prefix and lower case first, and then only its last 40 characters are kept.
// The cut therefore eats the prefix before the name: 39 characters plus 2 make 41, and just the
// leading m is lost.
TEST(AnalyticEventName, PrefixLowerCaseAndTheCutAt40) {
    struct Case {
        std::string name;
        std::string expected;
    };
    const std::string game = "com.Example.GAME.penalty.cup";  // 28 characters
    const std::string lowerGame = "com.example.game.penalty.cup";
    const Case cases[] = {
        {"Rate_Show", "m_rate_show"},
        {"play_2_33", "m_play_2_33"},
        {std::string(36, 'a'), "m_" + std::string(36, 'a')},             // 38: unchanged
        {std::string(37, 'a'), "m_" + std::string(37, 'a')},             // 39: unchanged
        {std::string(38, 'a'), "m_" + std::string(38, 'a')},             // 40: unchanged
        {std::string(38, 'a') + "Z", "_" + std::string(38, 'a') + "z"},  // 41: last 40
        // A cross-promotion name of 45 characters: the prefix and the first 5 characters go.
        {"s_suggest_choose_" + game, "gest_choose_" + lowerGame},
        {"\xC3\x89t\xC3\xA9", "m_\xC3\x89t\xC3\xA9"},  // only ASCII letters change case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string s = AnalyticManager::EventName(c.name);
        EXPECT_EQ(s, c.expected);
        // size() counts bytes, so the limit holds in bytes even where a letter takes two.
        EXPECT_LE(s.size(), 40u);
    }
}

// The recorder on its own, as a service created on first use; its first frame starts it.
struct Recorder {
    // The open count is set before Init because the start event carries it, as in m_open_1. The
    // clock function captures this, so a Recorder must stay where it was built and not be copied
    // or moved.
    explicit Recorder(const std::filesystem::path& folder) : app(folder) {
        SDataManager::Instance()->SetOpenAppCount(1);
        analytics = AnalyticManager::Instance();
        analytics->clock = [this] { return now; };
        analytics->Init(false);
        app.world->tick();
    }
    void play(int ticks) {
        for (int i = 0; i < ticks; ++i) app.world->tick();
    }
    TestApp app;
    AnalyticManager* analytics = nullptr;
    // The time stamped on events; a test sets it by hand, and it does not move with the world's
    // ticks.
    double now = 1000;
};

// The running total is 60 s, then 119 s after the pause, then 121 s, which places the mark between
// the last two. Had the 300 s of pause counted, the first check would already fail.
TEST(AnalyticManager, UsageMarkRunsOnScaledTimeSoPauseHoldsIt) {
    Recorder r(testing::freshFolder("data"));
    r.play(60 * kTicksPerSecond);
    r.app.world->clock().setTimeScale(0);
    r.play(300 * kTicksPerSecond);
    EXPECT_FALSE(r.analytics->IsSatisfiedTime) << "a paused match does not count as use";
    r.app.world->clock().setTimeScale(1);
    r.play(59 * kTicksPerSecond);
    EXPECT_FALSE(r.analytics->IsSatisfiedTime);
    r.play(2 * kTicksPerSecond);
    EXPECT_TRUE(r.analytics->IsSatisfiedTime);
    EXPECT_TRUE(stored(r.app, "m_1_time_ok"));
}

TEST(AnalyticManager, EventsOfAFrameAreOneTransactionWithTheirTime) {
    Recorder r(testing::freshFolder("data"));
    EXPECT_TRUE(stored(r.app, "m_open_1")) << "the start is recorded once the log is ready";
    // Commits are counted from here, so those made by the start do not matter.
    const int before = r.app.store->events()->commits();
    r.now = 2000;
    for (int i = 0; i < 50; ++i) r.analytics->Record("Time_" + std::to_string(i));
    EXPECT_EQ(r.app.store->events()->commits(), before) << "nothing is written mid-frame";
    r.app.world->tick();
    EXPECT_EQ(r.app.store->events()->commits(), before + 1);
    r.app.world->tick();
    EXPECT_EQ(r.app.store->events()->commits(), before + 1) << "an idle frame writes nothing";
    auto events = r.app.store->events()->list();
    ASSERT_GE(events.size(), 50u);
    EXPECT_EQ(events.back().name, "m_time_49");
    // The stamp is the time the injected clock showed after the change to 2000, not the 1000 it
    // had at the start.
    EXPECT_DOUBLE_EQ(events.back().time, 2000);
}

// Records an event from its own tick, ahead of the recorder's place in the tick order or
// behind it.
class RecordingProbe : public eng::Component {
public:
    // The name to record on the next tick; empty means nothing to do.
    std::string next;

protected:
    void onTick(float) override {
        if (next.empty()) return;
        AnalyticManager::Instance()->Record(next);
        // Cleared after use, so one assignment gives exactly one event and later ticks leave the
        // recorder idle.
        next.clear();
    }
};

// The recorder sleeps while nothing waits, and an event wakes it for the very tick that
// would have written it had it looked every tick.
TEST(AnalyticManager, AnEventKeptWhileIdleIsWrittenByTheFirstRecorderTickAfterIt) {
    TestApp app(testing::freshFolder("data"));
    SDataManager::Instance()->SetOpenAppCount(1);
    // Creation order sets the tick order: this probe is made before the recorder and ticks ahead
    // of it, the other is made after it and ticks behind.
    auto* early = app.world->createObject("Early")->addComponent<RecordingProbe>();
    AnalyticManager* analytics = AnalyticManager::Instance();
    analytics->Init(false);
    auto* late = app.world->createObject("Late")->addComponent<RecordingProbe>();
    struct Row {
        const char* what;
        std::function<void()> record;
        // How many ticks pass until the event is in the log. An event from behind the recorder
        // needs 2, because the recorder's turn in the first tick is already over when it is
        // recorded.
        int ticksToWrite;
    };
    const std::vector<Row> rows = {
        {"between ticks", [&] { analytics->Record("Between"); }, 1},
        {"in a tick, ahead of the recorder", [&] { early->next = "Early"; }, 1},
        {"in a tick, behind the recorder", [&] { late->next = "Late"; }, 2},
    };
    // Lets the start event be written and the recorder fall asleep, so the first row begins from
    // idle as the others do.
    app.world->tick();
    app.world->tick();
    ASSERT_TRUE(stored(app, "m_open_1"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(analytics->ticking()) << "nothing to write";
        const int before = app.store->events()->commits();
        row.record();
        // Runs all ticks but the last: none for a value of 1, one for a value of 2. Nothing may be
        // committed by then, and the next tick must commit exactly once.
        for (int t = 1; t < row.ticksToWrite; ++t) app.world->tick();
        EXPECT_EQ(app.store->events()->commits(), before);
        app.world->tick();
        EXPECT_EQ(app.store->events()->commits(), before + 1);
        // One more tick must write nothing, which also leaves the recorder idle for the next row.
        app.world->tick();
        EXPECT_EQ(app.store->events()->commits(), before + 1);
    }
    EXPECT_TRUE(stored(app, "m_late"));
}

// No tick runs after Record, so the event can reach the file only while the app is torn down. The
// inner scope forces that teardown before the file is read from disk.
TEST(AnalyticManager, AQuitMidFrameKeepsThatFramesEvents) {
    const std::filesystem::path folder = testing::freshFolder("data");
    {
        Recorder r(folder);
        r.analytics->Record("Last_Words");
    }
    auto events = eng::EventLog::readFile(folder / eng::DataStore::kFileName);
    ASSERT_TRUE(events);
    ASSERT_FALSE(events->empty());
    EXPECT_EQ(events->back().name, "m_last_words");
}

// Each mode keeps its own count. The first three plays of mode 2 are named 1, 2 and 3, while the
// fourth and fifth both become 33; mode 4 then starts again at 1.
TEST(AnalyticManager, PlayCountsPerModeAndTheBusRelay) {
    Recorder r(testing::freshFolder("data"));
    LevelManager::Instance()->MatchId = 2;
    for (int i = 0; i < 5; ++i) r.analytics->RecordPlayCount();
    LevelManager::Instance()->MatchId = 4;
    r.analytics->RecordPlayCount();
    EXPECT_EQ(r.analytics->PlayCount(2), 5);
    EXPECT_EQ(r.analytics->PlayCount(4), 1);
    EXPECT_EQ(r.analytics->PlayCount(), 6);
    SListenerManager::Instance()->Broadcast(SListenType::ANALYTIS_RECORD, std::string("S_Force_Show"));
    // An empty string and the number on the next line are payloads the recorder must ignore;
    // neither may add a name to the log.
    SListenerManager::Instance()->Broadcast(SListenType::ANALYTIS_RECORD, std::string());
    SListenerManager::Instance()->Broadcast(SListenType::ANALYTIS_RECORD, 17);
    r.app.world->tick();
    auto names = storedNames(r.app);
    const std::vector<std::string> expected = {"m_play_2_1",  "m_play_2_2", "m_play_2_3",    "m_play_2_33",
                                               "m_play_2_33", "m_play_4_1", "m_s_force_show"};
    ASSERT_GE(names.size(), expected.size());
    // Only the last seven names are compared, since the log opens with events from the start.
    EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<long>(expected.size()), names.end()),
              expected);
}

// The boot scene as the app places it, so the rating notice can be shown.
struct BootedApp {
    // The device is built on the app's clock, so app has to stay declared ahead of device: members
    // are initialised in the order of their declaration. The level manager is initialised only
    // after the whole boot tree is finished.
    explicit BootedApp(const std::filesystem::path& folder)
        : app(folder), device(eng::makeRecordingDevice(app.world->clock())) {
        app.platform.device = &device.services;
        eng::Object* boot = app.world->createBuildingObject("Boot", nullptr);
        eng::Object* gm = app.world->createBuildingObject("GameManager", boot);
        gm->addComponent<GameManager>()->AlreadyCreated = true;
        eng::Object* lm = app.world->createBuildingObject("LevelManager", boot);
        level = lm->addComponent<LevelManager>();
        app.world->finishBuilding(boot);
        level->Init(false);
    }
    TestApp app;
    eng::RecordingDevice device;
    LevelManager* level = nullptr;
};

// The notice is asked for at 119 s and again at 121 s, one on each side of the limit. The first
// request must not even create the notice, which is why the check is for null and not for a hidden
// one.
TEST(AnalyticManager, FirstStartOffersTheRatingNoticeAfter120SecondsOfPlay) {
    BootedApp b(testing::freshFolder("data"));
    SDataManager::Instance()->SetOpenAppCount(1);
    for (int i = 0; i < 119 * kTicksPerSecond; ++i) b.app.world->tick();
    b.level->ShowRateUs();
    EXPECT_EQ(UIManager::Instance()->GetExistNotify<NotifyRate>(), nullptr) << "too early on a first start";
    for (int i = 0; i < 2 * kTicksPerSecond; ++i) b.app.world->tick();
    b.level->ShowRateUs();
    ASSERT_NE(UIManager::Instance()->GetExistNotify<NotifyRate>(), nullptr);
    EXPECT_FALSE(UIManager::Instance()->GetExistNotify<NotifyRate>()->IsHided());
}

}  // namespace
}  // namespace decider
