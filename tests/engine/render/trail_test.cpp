#include <gtest/gtest.h>

#include "render_test_support.h"

namespace {

// Moves its object right by `step` every tick while `moving`.
class Mover : public eng::Component {
public:
    float step = 0.01f;
    bool moving = true;

protected:
    void onTick(float) override {
        if (!moving) return;
        const eng::Vec3 p = object().position();
        object().setPosition({p.x + step, p.y, p.z});
    }
};

class TrailTest : public render_test::OffscreenScene {
protected:
    void SetUp() override {
        OffscreenScene::SetUp();
        eng::Object* ball = world.createObject("Ball");
        ball->setPosition({-0.8f, 0, 0});
        mover = ball->addComponent<Mover>();
        trail = ball->addComponent<eng::TrailRenderer>();
        // A hair over half a second, so which points are kept does not hang on rounding.
        trail->setTime(0.51f);
        trail->setMinVertexDistance(0.005f);
        trail->setWidth(0.2f, 0.2f);
        trail->setColors({1, 1, 1, 1}, {1, 1, 1, 0});
    }
    Mover* mover = nullptr;
    eng::TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, KeepsHalfASecondOfPathAndShrinksAwayAtRest) {
    world.runTicks(60);  // a second at 0.6 units per second
    // Points recorded in the last 0.51 s: ticks 30 to 60, spanning 0.5 s of movement.
    EXPECT_EQ(trail->points().size(), 31u);
    EXPECT_NEAR(trail->length(), 0.30f, 1e-3f);
    EXPECT_NEAR(world.clock().time() - trail->points().front().time, 0.5, 1e-6);

    mover->moving = false;
    world.runTicks(20);
    EXPECT_LT(trail->length(), 0.30f - 0.1f);
    world.runTicks(20);
    EXPECT_TRUE(trail->points().empty());
    EXPECT_FLOAT_EQ(trail->length(), 0);
}

TEST_F(TrailTest, FadesFromHeadToTail) {
    world.runTicks(60);
    EXPECT_FLOAT_EQ(trail->colorAt(0).a, 1);
    EXPECT_NEAR(trail->colorAt(0.255).a, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(trail->colorAt(0.51).a, 0);
    EXPECT_FLOAT_EQ(trail->colorAt(2).a, 0);

    // The ball is at x = -0.2 (pixel 80); the tail reaches back to x = -0.5 (pixel 50).
    const eng::Image image = frame();
    const int nearHead = image.at(78, 100).a, middle = image.at(65, 100).a, nearTail = image.at(52, 100).a;
    EXPECT_GT(nearHead, 200);
    EXPECT_GT(nearHead, middle);
    EXPECT_GT(middle, nearTail);
    EXPECT_EQ(image.at(45, 100).a, 0);
    EXPECT_EQ(image.at(65, 100 + 12).a, 0);  // 0.2 wide: 10 px either side of the path
    EXPECT_GT(image.at(65, 100 + 8).a, 0);
}

TEST_F(TrailTest, ClearErasesAndATeleportStartsFresh) {
    world.runTicks(30);
    trail->clear();
    EXPECT_TRUE(trail->points().empty());
    trail->object().setPosition({0.5f, 0.5f, 0});
    world.runTicks(1);
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_NEAR(trail->length(), 0, 1e-6f);
}

TEST_F(TrailTest, FrozenWhileTimeIsStopped) {
    world.runTicks(60);
    const auto before = trail->points().size();
    world.clock().setTimeScale(0);
    mover->moving = false;
    world.runTicks(120);
    EXPECT_EQ(trail->points().size(), before);
}

}  // namespace
