// The frame-rate overlay's figures: measured between the frames it is drawn in, on its clock.
#include "engine/device/frame_rate.h"
#include "ui_test_support.h"

namespace {

using namespace ui_test;

TEST(FrameTimeMeter, AveragesAndWorstOverTheLastFrames) {
    struct Case {
        std::vector<double> frames;  // start times, seconds
        int intervals;
        double averageMs, worstMs, fps;
    };
    const Case cases[] = {
        {{}, 0, 0, 0, 0},
        {{5.0}, 0, 0, 0, 0},
        {{0, 0.02, 0.04}, 2, 20, 20, 50},
        {{0, 0.01, 0.05}, 2, 25, 40, 40},                 // a slow frame shows as the worst
        {{0, 0.01, 0.02, 0.005, 0.015}, 1, 10, 10, 100},  // a clock that went back starts again
    };
    for (const Case& c : cases) {
        FrameTimeMeter m;
        for (double t : c.frames) m.addFrame(t);
        EXPECT_EQ(m.intervals(), c.intervals);
        EXPECT_NEAR(m.averageMs(), c.averageMs, 1e-9);
        EXPECT_NEAR(m.worstMs(), c.worstMs, 1e-9);
        EXPECT_NEAR(m.fps(), c.fps, 1e-6);
    }
    // Only the last kWindow intervals count: a stall long ago is forgotten.
    FrameTimeMeter m;
    m.addFrame(0);
    m.addFrame(1.0);
    for (int i = 1; i <= FrameTimeMeter::kWindow; ++i) m.addFrame(1.0 + i / 60.0);
    EXPECT_EQ(m.intervals(), FrameTimeMeter::kWindow);
    EXPECT_NEAR(m.worstMs(), 1000.0 / 60, 1e-6);
    EXPECT_NEAR(m.fps(), 60, 1e-6);
}

class FrameRateOverlayTest : public UiFixture {};

TEST_F(FrameRateOverlayTest, ShowsTheFramesItWasDrawnInAndTheTargetItIsFed) {
    eng::FrameRate rate(world.clock());
    rate.setTargetFrameRate(30);
    rate.setVSyncCount(1);
    auto* overlay = world.createObject("Overlay")->addComponent<FrameRateOverlay>();
    overlay->setFrameRate(&rate);
    overlay->setClock([t = 0.0]() mutable { return t += 1.0 / 30; });
    EXPECT_EQ(overlay->text(), "-- fps  -- ms\ntarget 30 fps, vsync 1");
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(renderer.renderToImage({90, 160}));
    EXPECT_EQ(overlay->meter().intervals(), 3);
    EXPECT_EQ(overlay->text(), "30 fps  33.3 ms (worst 33.3)\ntarget 30 fps, vsync 1");
    overlay->object().setActive(false);
    ASSERT_TRUE(renderer.renderToImage({90, 160}));
    EXPECT_EQ(overlay->meter().intervals(), 3) << "hidden, it is not drawn";
}

}  // namespace
