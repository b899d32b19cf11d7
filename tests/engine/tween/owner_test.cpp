// Tweens belong to their owner: they hold still while it is inactive and are killed, without
// completing, once it is destroyed. Hidden is not inactive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_test_support.h"

namespace tween_test {
namespace {

using TweenOwners = TweenFixture;

// An empty component, so that a sequence can be owned by something that setEnabled switches off
// without touching its object.
class Starter : public eng::Component {};

TEST_F(TweenOwners, AnObjectTweenHoldsStillWhileItsTargetIsInactive) {
    eng::Object* o = world.createObject("o");
    tweens.moveX(o, 8, 1);
    // 8 units over one second give 2 after a quarter. The two inactive seconds add nothing, so the
    // 0.75 played later makes up exactly the one second and ends at 8.
    advance(0.25);
    EXPECT_FLOAT_EQ(o->position().x, 2);
    o->setActive(false);
    advance(2);
    EXPECT_FLOAT_EQ(o->position().x, 2) << "moved while inactive";
    o->setActive(true);
    advance(0.75);
    EXPECT_FLOAT_EQ(o->position().x, 8);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenOwners, ASequenceWaitsForItsOwnerAndDiesWithIt) {
    Starter* owner = world.createObject("owner")->addComponent<Starter>();
    std::vector<std::string> log;
    // Built twice with the same timing: "step" is due at 0.5 of played time and completion at 1.0.
    // The closures hold references to log, which outlives both runs.
    auto run = [&] {
        return tweens.sequence("s")
            .setOwner(owner)
            .appendInterval(0.5f)
            .appendCallback([&log] { log.push_back("step"); })
            .appendInterval(0.5f)
            .onComplete([&log] { log.push_back("complete"); })
            .onKill([&log] { log.push_back("kill"); });
    };
    run();
    advance(0.25);
    owner->setEnabled(false);
    advance(1);
    EXPECT_TRUE(log.empty()) << "stepped while its owner was disabled";
    owner->setEnabled(true);
    advance(0.25);
    EXPECT_EQ(log, std::vector<std::string>{"step"});
    // Played time is now 0.25 + 0.25 + 0.5 = 1.0, without the disabled second. Completion is
    // reported before the kill.
    advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"step", "complete", "kill"}));

    log.clear();
    eng::Sequence second = run();
    advance(0.25);
    // Only 0.25 has been played, so the step due at 0.5 must never run.
    world.destroy(&owner->object());
    advance(1);
    EXPECT_EQ(log, std::vector<std::string>{"kill"}) << "killed without completing";
    EXPECT_FALSE(second.isActive());
}

TEST_F(TweenOwners, AFadeRunsOnWhileItsTargetIsHiddenAndValueTweensBelongToNothing) {
    eng::Object* o = world.createObject("panel");
    auto* box = o->addComponent<AlphaBox>();
    box->setAlpha(0);
    box->setEnabled(false);  // hidden, not inactive
    tweens.fade(box, 1, 1);
    float v = 0;
    eng::Object* other = world.createObject("other");
    other->setActive(false);
    // It has no target to take an owner from, so the inactive object beside it cannot hold it
    // back.
    tweens.value(0.0f, 4.0f, 1, [&v](float x) { v = x; });
    advance(1);
    EXPECT_FLOAT_EQ(box->alpha(), 1);
    EXPECT_FLOAT_EQ(v, 4);
}

TEST_F(TweenOwners, InsideASequenceAChildWhoseOwnerIsGoneIsSkipped) {
    eng::Object* a = world.createObject("a");
    eng::Object* b = world.createObject("b");
    float v = 0;
    bool done = false;
    tweens.sequence()
        .append(tweens.value(0.0f, 1.0f, 0.5f, [&v](float x) { v = x; }).setOwner(b))
        .append(tweens.moveX(a, 4, 0.5f))
        .onComplete([&done] { done = true; });
    // Destroyed before the first step, so the setter never runs. The second child still plays in
    // its own slot, 0.5 to 1.0, and the sequence completes.
    world.destroy(b);
    advance(1);
    EXPECT_FLOAT_EQ(v, 0) << "its owner was destroyed";
    EXPECT_FLOAT_EQ(a->position().x, 4);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace tween_test
