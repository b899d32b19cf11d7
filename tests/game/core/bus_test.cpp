#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/ListenerManager.h"
#include "game/sdk/core/SListenerManager.h"

namespace decider {
namespace {

struct App {
    eng::World world;
    App() { ServiceWorld::Bind(&world); }
    ~App() { ServiceWorld::Bind(nullptr); }
};

// A receiver whose handlers record their calls and may act on the bus while called.
struct Receiver {
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> whenCalled;
    void OnListen_Goal(const BusValue& v) {
        std::string what = name;
        if (auto* n = std::any_cast<int>(&v)) what += "=" + std::to_string(*n);
        log->push_back(what);
        if (whenCalled) whenCalled();
    }
    void OnListen_Other(const BusValue&) { log->push_back(name + ":other"); }
    BusHandler goal() { return BusHandler::Make(this, &Receiver::OnListen_Goal); }
    BusHandler other() { return BusHandler::Make(this, &Receiver::OnListen_Other); }
};

TEST(EventBus, RegistrationRules) {
    App app;
    auto* bus = ListenerManager::Instance();
    std::vector<std::string> log;
    Receiver a{"a", &log, {}}, b{"b", &log, {}};

    bus->Register(ListenType::CIRCLE_GETSCORE, a.goal());
    bus->Register(ListenType::CIRCLE_GETSCORE, a.goal());   // same owner and method: one handler
    bus->Register(ListenType::CIRCLE_GETSCORE, a.other());  // another method of the same owner
    bus->Register(ListenType::STADIUM_GETSCORE, a.goal());  // the same handler on another id
    bus->Register(ListenType::CIRCLE_GETSCORE, b.goal());
    bus->Broadcast(ListenType::CIRCLE_GETSCORE, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"a=3", "a:other", "b=3"}));

    log.clear();
    bus->Unregister(ListenType::CIRCLE_GETSCORE, a.goal());  // a fresh handler equals the old one
    bus->Unregister(ListenType::CIRCLE_GETSCORE, a.goal());  // not registered: nothing
    bus->Unregister(ListenType::FALL_GETSCORE, a.goal());    // no group: nothing
    bus->Broadcast(ListenType::CIRCLE_GETSCORE, 4);
    bus->Broadcast(ListenType::STADIUM_GETSCORE, 5);
    bus->Broadcast(ListenType::KEEPER_GETSCORE, 6);  // nobody registered
    EXPECT_EQ(log, (std::vector<std::string>{"a:other", "b=4", "a=5"}));

    bus->Unregister(ListenType::STADIUM_GETSCORE, a.goal());
    EXPECT_TRUE(bus->HasGroup(ListenType::STADIUM_GETSCORE)) << "an emptied group stays";
    bus->Clear();
    log.clear();
    bus->Broadcast(ListenType::CIRCLE_GETSCORE, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(bus->HasGroup(ListenType::STADIUM_GETSCORE));
}

TEST(EventBus, ChangesDuringABroadcast) {
    struct Case {
        const char* name;
        std::vector<std::string> expected;
    };
    App app;
    auto* bus = ListenerManager::Instance();
    std::vector<std::string> log;
    Receiver a{"a", &log, {}}, b{"b", &log, {}}, c{"c", &log, {}}, late{"late", &log, {}};

    // A handler added during the walk is called in the same walk.
    bus->Register(ListenType::CIRCLE_GETSCORE, a.goal());
    a.whenCalled = [&] { bus->Register(ListenType::CIRCLE_GETSCORE, late.goal()); };
    bus->Broadcast(ListenType::CIRCLE_GETSCORE);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "late"}));

    // One that removes itself makes the next one skip this walk; later ones still run.
    bus->Clear();
    log.clear();
    a.whenCalled = [&] { bus->Unregister(ListenType::CIRCLE_GETSCORE, a.goal()); };
    for (Receiver* r : {&a, &b, &c}) bus->Register(ListenType::CIRCLE_GETSCORE, r->goal());
    bus->Broadcast(ListenType::CIRCLE_GETSCORE);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));

    // A failure leaves the walk and reaches the sender.
    log.clear();
    b.whenCalled = [] { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(bus->Broadcast(ListenType::CIRCLE_GETSCORE), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));

    // Clearing the bus from inside a handler ends the walk safely.
    bus->Clear();
    log.clear();
    a.whenCalled = [&] { bus->Clear(); };
    b.whenCalled = nullptr;
    bus->Register(ListenType::CIRCLE_GETSCORE, a.goal());
    bus->Register(ListenType::CIRCLE_GETSCORE, b.goal());
    bus->Broadcast(ListenType::CIRCLE_GETSCORE);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(EventBus, SdkBusUnregisterAllAndCarriedValues) {
    App app;
    auto* bus = SListenerManager::Instance();
    std::vector<std::string> names;
    struct Recorder {
        std::vector<std::string>* names;
        void OnListen_Record(const BusValue& v) {
            if (auto* s = std::any_cast<std::string>(&v)) names->push_back(*s);
        }
    } rec{&names};
    auto h = BusHandler::Make(&rec, &Recorder::OnListen_Record);
    bus->Register(SListenType::ANALYTIS_RECORD, h);
    bus->Register(SListenType::ADS_VIDEO_CLOSED, h);
    bus->Broadcast(SListenType::ANALYTIS_RECORD, std::string("s_force_show"));
    bus->Broadcast(SListenType::ANALYTIS_RECORD, 12);  // wrong type: the receiver ignores it
    bus->UnregisterAll(h);
    bus->Broadcast(SListenType::ANALYTIS_RECORD, std::string("after"));
    EXPECT_EQ(names, (std::vector<std::string>{"s_force_show"}));
}

}  // namespace
}  // namespace decider
