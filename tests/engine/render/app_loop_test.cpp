/*
 * Tests how frames drive ticks, from the pacing arithmetic up to whole runs of the loop. The pacer
 * is fed lists of frame times directly, while the window loop runs on a scripted clock whose time
 * moves only when the loop sleeps, so tick and frame counts come out exact. The headless tests
 * need no clock: they run a world for a set number of ticks and check pixels, both in memory and
 * after a round trip through a PNG.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "engine/core/core.h"
#include "engine/image/image.h"
#include "engine/render/render.h"

namespace {

struct PacerCase {
    const char* name;
    int cap;
    std::vector<double> frames;  // real seconds per frame
    // One entry per entry in frames: the whole vectors are compared, so a missing one fails the
    // case.
    std::vector<int> ticks;      // ticks each frame runs
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const PacerCase& c, std::ostream* os) {
    *os << c.name;
}

class TickPacerTest : public ::testing::TestWithParam<PacerCase> {};

TEST_P(TickPacerTest, RunsTheTicksRealTimeCallsFor) {
    const PacerCase& c = GetParam();
    // One pacer serves the whole case, so time left over from a frame counts towards the next. At
    // 144 fps a frame is about 0.417 of a tick: the third reaches 1.25 and runs one, the 0.25 left
    // grows to 0.67, then 1.08, and the fifth frame runs another.
    eng::TickPacer pacer(c.cap);
    std::vector<int> ran;
    for (double seconds : c.frames) ran.push_back(pacer.advance(seconds));
    EXPECT_EQ(ran, c.ticks) << c.name;
}

constexpr double kTick = 1.0 / 60.0;
INSTANTIATE_TEST_SUITE_P(
    Frames, TickPacerTest,
    ::testing::Values(
        PacerCase{"at_60_fps", 4, {kTick, kTick, kTick}, {1, 1, 1}},
        PacerCase{"at_144_fps", 4, {1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0}, {0, 0, 1, 0, 1}},
        PacerCase{"at_30_fps", 4, {1 / 30.0, 1 / 30.0}, {2, 2}},
        // A stall runs the cap and drops the rest instead of racing afterwards.
        PacerCase{"stall", 4, {1.0, kTick, kTick}, {4, 1, 1}},
        PacerCase{"clock_backwards", 4, {-1.0, kTick}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each sleep advances time exactly; now() never moves on its own.
class ScriptedClock final : public eng::FrameClock {
public:
    double now() override { return t; }
    void sleepFor(double seconds) override { t += seconds; }
    // Starts away from zero, so a loop that measured its first frame from zero would run ticks
    // there and break the expected count.
    double t = 100;
};

// The dummy video driver has windows, so the real loop runs here on a scripted clock.
TEST(WindowLoopTest, FramesTicksResizeAndQuit) {
    eng::World world;
    world.clock().setTargetFrameRate(30);
    ScriptedClock clock;
    eng::WindowLoopOptions options;
    options.clock = &clock;
    int frames = 0;
    options.onOpen = [](eng::WindowTarget& w) { SDL_SetWindowSize(w.window(), 360, 640); };
    options.onFrame = [&] {
        // The quit is queued during the fourth frame and must end the loop before a fifth, while
        // still reaching the renderer's event handlers.
        if (++frames == 4) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    std::vector<Uint32> seen;
    auto& renderer = world.systemOrAdd<eng::Renderer>();
    renderer.addEventHandler([&](const SDL_Event& e) { seen.push_back(e.type); });

    ASSERT_EQ(eng::runWindowLoop(world, options), 0);
    // Frame 1 runs no tick (no time has passed), each later one 1/30 s: two ticks.
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(world.clock().tickCount(), 6u);
    EXPECT_EQ(renderer.stats().frames, 4u);
    EXPECT_EQ(renderer.screenSize(), (eng::PixelSize{360, 640}));
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<Uint32>(SDL_QUIT)), seen.end());
    EXPECT_EQ(renderer.screen(), nullptr);
}

TEST(WindowLoopTest, StopsOnRequestAndWithMaxFrames) {
    eng::World world;
    ScriptedClock clock;
    eng::WindowLoopOptions options;
    options.clock = &clock;
    options.maxFrames = 3;
    ASSERT_EQ(eng::runWindowLoop(world, options), 0);
    EXPECT_EQ(world.system<eng::Renderer>()->stats().frames, 3u);

    // Zero means no frame limit here, so the close request is what ends this run. The world is
    // reused and its frame count carries on: 3 + 1 = 4.
    options.maxFrames = 0;
    options.onFrame = [&] { world.system<eng::Renderer>()->requestClose(); };
    ASSERT_EQ(eng::runWindowLoop(world, options), 0);
    EXPECT_EQ(world.system<eng::Renderer>()->stats().frames, 4u);
}

TEST(HeadlessTest, TicksCapturesAndWritesAPngThatReadsBack) {
    eng::World world;
    auto* camera = world.createObject("Camera")->addComponent<eng::Camera>();
    camera->setBackgroundColor({0.2f, 0.4f, 0.6f, 1});
    auto* dot = world.createObject("Dot")->addComponent<eng::ShapeRenderer>();
    dot->setCircle(1);

    const auto path = std::filesystem::path(::testing::TempDir()) / "decider_headless_frame.png";
    // A file left by an earlier run could otherwise satisfy the read-back below.
    std::filesystem::remove(path);
    auto frame = eng::runHeadless(world, {{90, 160}, 5, path});
    ASSERT_TRUE(frame.ok()) << frame.error().message;
    EXPECT_EQ(world.clock().tickCount(), 5u);
    EXPECT_EQ(frame->width(), 90);
    EXPECT_EQ(frame->at(45, 80), (eng::Rgba{255, 255, 255, 255}));
    // The corner shows the background, each channel scaled by 255: 0.2 gives 51, 0.4 gives 102 and
    // 0.6 gives 153.
    EXPECT_EQ(frame->at(0, 0), (eng::Rgba{51, 102, 153, 255}));
    auto reread = eng::loadImage(path);
    ASSERT_TRUE(reread.has_value());
    EXPECT_EQ(*reread, *frame);
    std::filesystem::remove(path);

    // Silences the log for the expected write failure; the previous sink goes back before the
    // check.
    eng::LogSink previous = eng::setLogSink([](eng::LogLevel, std::string_view) {});
    auto failed = eng::runHeadless(world, {{90, 160}, 1, "/nonexistent-dir/frame.png"});
    eng::setLogSink(previous);
    EXPECT_FALSE(failed.ok());
}

// Without a window, a capture is drawn offscreen at the end of the tick it was asked in.
TEST(HeadlessTest, ScreenCaptureArrivesAtTheEndOfTheTick) {
    eng::World world;
    auto& renderer = world.systemOrAdd<eng::Renderer>();
    renderer.setScreenSize({30, 40});
    std::optional<eng::Image> got;
    renderer.captureScreen([&](std::optional<eng::Image> image) { got = std::move(image); });
    EXPECT_FALSE(got.has_value());
    world.tick();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->width(), 30);
    EXPECT_EQ(got->at(5, 5), (eng::Rgba{0, 0, 0, 255}));  // no camera: black
}

}  // namespace
