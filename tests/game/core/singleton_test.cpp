/*
 * Checks the life of two kinds of singleton: SSingleton, whose instance is a component in the
 * bound world, and SSingletonBasic, which needs no world. App binds a new world and collects
 * OnInited calls through gInits. Destruction hooks run on a later tick or at teardown, which is
 * why some tests tick before they look at the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/SSingleton.h"
#include "game/core/SSingletonBasic.h"

namespace decider {
namespace {

std::vector<std::string>* gInits = nullptr;  // the current test's record of OnInited calls

class ServiceA : public SSingleton<ServiceA> {
public:
    void OnInited() override {
        if (gInits) gInits->push_back("A");
    }
};

class Plain : public SSingletonBasic<Plain> {};

// A fresh world bound for the services, as each app run has.
struct App {
    std::vector<std::string> inits;
    eng::World world;
    App() {
        gInits = &inits;
        ServiceWorld::Bind(&world);
    }
    // This body runs before the world member is destroyed, so by then no world is bound and gInits
    // no longer points at inits.
    ~App() {
        ServiceWorld::Bind(nullptr);
        gInits = nullptr;
    }
};

TEST(Singleton, HasInstanceCreatesAMissingServiceThatPersists) {
    App app;
    EXPECT_TRUE(ServiceA::HasInstance());
    ServiceA* a = ServiceA::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->object().name(), "decider::(anonymous namespace)::ServiceA");
    EXPECT_TRUE(a->object().persistent());
    EXPECT_TRUE(app.inits.empty()) << "a created service is not initialised by itself";
    a->Init(false);
    a->Init(false);
    EXPECT_EQ(app.inits.size(), 1u);
    // Init(false) runs OnInited once at most, while Init(true) runs it again.
    a->Init(true);
    EXPECT_EQ(app.inits.size(), 2u);
}

TEST(Singleton, PlacedCopiesInitialiseThemselvesAndADuplicateDestroysItself) {
    App app;
    eng::Object* holder = app.world.createObject("holder");
    eng::Object* first = app.world.createBuildingObject("placed", holder);
    first->addComponent<ServiceA>()->AlreadyCreated = true;
    app.world.finishBuilding(first);
    EXPECT_EQ(first->parent(), nullptr) << "detached from its parent";
    EXPECT_EQ(app.inits.size(), 1u);

    eng::Object* second = app.world.createBuildingObject("copy", nullptr);
    second->addComponent<ServiceA>()->AlreadyCreated = true;
    app.world.finishBuilding(second);
    EXPECT_FALSE(eng::Handle<eng::Object>(second)) << "the duplicate is gone at once";
    app.world.tick();  // its destruction hook runs
    // The duplicate's destruction hook must not mark the service as quitting, or Instance() would
    // return null although the first copy is alive.
    EXPECT_FALSE(ServiceA::IsQuitting());
    EXPECT_EQ(ServiceA::Instance(), first->getComponent<ServiceA>());
    EXPECT_EQ(app.inits.size(), 1u);
}

TEST(Singleton, DestroyedServiceIsNotRecreated) {
    App app;
    ServiceA* a = ServiceA::Instance();
    app.world.destroy(&a->object());
    // The tick runs the destruction hook, after which neither Instance() nor HasInstance() creates
    // a replacement.
    app.world.tick();
    EXPECT_EQ(ServiceA::Instance(), nullptr);
    EXPECT_FALSE(ServiceA::HasInstance());
    EXPECT_EQ(app.world.countObjectsOfType<ServiceA>(), 0);
}

TEST(Singleton, ANewWorldForgetsThePreviousRun) {
    {
        App app;
        ServiceA::Instance();
    }  // teardown destroys the service and marks it quitting
    App app;
    // The quitting mark outlives the first world, so binding the second has to clear it.
    EXPECT_NE(ServiceA::Instance(), nullptr);
}

TEST(Singleton, BasicSingletonExistsOnlyAfterFirstUse) {
    // The instance belongs to the process and not to a world, so one left by earlier code is
    // removed first.
    Plain::DestroyInstance();
    EXPECT_FALSE(Plain::HasInstance());
    Plain* p = Plain::Instance();
    EXPECT_EQ(Plain::Instance(), p);
    EXPECT_TRUE(Plain::HasInstance());
    Plain::DestroyInstance();
    EXPECT_FALSE(Plain::HasInstance());
}

}  // namespace
}  // namespace decider
