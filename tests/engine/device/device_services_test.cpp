// The device services: the recording set records what the game asked for and when; the
// desktop set does its visible part on SDL's dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/device/device.h"

namespace {

using VibrationKind = eng::RecordingVibration::Kind;

// Drives the device services through the same interfaces the game uses and looks at what comes out
// on the other side. The recording set is read back as lists of calls, stamped with the clock's
// tick where the moment matters. The desktop set is judged by its effects: a callback's values,
// the window's position, SDL's screen saver switch and the log lines. Tests that need SDL share a
// fixture that swaps the log sink and starts the video subsystem, then undoes both.
TEST(RecordingDevice, RecordsEveryCallWithItsTick) {
    eng::Clock clock;
    eng::RecordingDevice device = eng::makeRecordingDevice(clock);
    eng::DeviceServices& services = device.services;

    clock.beginTick();
    services.vibration->hapticTap();
    clock.beginTick();
    clock.beginTick();
    services.vibration->vibrate();
    services.screenSleep->setKeepAwake(true);
    services.screenSleep->setKeepAwake(false);
    services.multiTouch->setMultiTouchEnabled(false);
    EXPECT_TRUE(services.urlOpener->openUrl("https://example.com/"));

    // The tap came after one beginTick and the vibration after three, so the ticks below are 1 and
    // 3.
    ASSERT_EQ(device.vibration->calls().size(), 2u);
    EXPECT_EQ(device.vibration->calls()[0].kind, VibrationKind::HapticTap);
    EXPECT_EQ(device.vibration->calls()[0].tick, 1u);
    EXPECT_EQ(device.vibration->calls()[1].kind, VibrationKind::Vibrate);
    EXPECT_EQ(device.vibration->calls()[1].tick, 3u);
    EXPECT_EQ(device.vibration->count(VibrationKind::Vibrate), 1);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(device.screenSleep->calls(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(services.screenSleep->keepAwake());
    EXPECT_EQ(device.multiTouch->calls(), (std::vector<bool>{false}));
    EXPECT_FALSE(services.multiTouch->multiTouchEnabled());
    EXPECT_EQ(device.urlOpener->opened().size(), 1u);
}

TEST(FrameRate, LivesOnTheClockAndRefusesNonPositiveRates) {
    eng::Clock clock;
    eng::FrameRate rate(clock);
    rate.setTargetFrameRate(30);
    EXPECT_EQ(clock.targetFrameRate(), 30);
    rate.setTargetFrameRate(0);  // a window loop would divide by it
    EXPECT_EQ(rate.targetFrameRate(), eng::FrameRate::kDefaultFrameRate);
    rate.setTargetFrameRate(-1);
    EXPECT_EQ(rate.targetFrameRate(), eng::FrameRate::kDefaultFrameRate);
    // A negative count becomes 0 instead of falling back to a default as the frame rate does.
    rate.setVSyncCount(-2);
    EXPECT_EQ(rate.vSyncCount(), 0);
}

TEST(DesktopMultiTouch, HandsTheInitialValueAndEachChangeOn) {
    std::vector<bool> applied;
    // The constructor already hands on true. The second false below changes nothing and is
    // dropped, so three setter calls add only two values.
    eng::DesktopMultiTouch touch([&](bool on) { applied.push_back(on); });
    touch.setMultiTouchEnabled(false);
    touch.setMultiTouchEnabled(false);
    touch.setMultiTouchEnabled(true);
    EXPECT_EQ(applied, (std::vector<bool>{true, false, true}));
}

// SDL's dummy video: windows exist, nothing is shown.
class DesktopDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink writes into this fixture's lines_, so TearDown has to put the old one back
        // before the fixture is gone.
        previous_ =
            eng::setLogSink([this](eng::LogLevel, std::string_view line) { lines_.emplace_back(line); });
        // SDL reads the driver hint while the video subsystem starts, so it has to be set first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        // The window belongs to the video subsystem and goes before it. A null pointer means the
        // test made none.
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        eng::setLogSink(previous_);
    }

    SDL_Window* window_ = nullptr;
    std::vector<std::string> lines_;

private:
    eng::LogSink previous_;
};

TEST_F(DesktopDeviceTest, VibrationShakesTheWindowAndPutsItBack) {
    // The origin is (100, 200); the expected positions below are measured from it.
    window_ = SDL_CreateWindow("shake", 100, 200, 54, 96, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    eng::Clock clock;
    eng::DesktopDevice device = eng::makeDesktopDevice(clock, window_);

    device.services.vibration->vibrate();
    device.vibration->advanceFrame();
    device.vibration->advanceFrame();
    // Two frames into the first shake the window may be displaced. Taking its current position as
    // the new origin would leave it off its place for good.
    device.services.vibration->hapticTap();  // over a running shake: same origin
    std::vector<int> xs;
    // The bound of 20 frames ends the loop even if the shake never reports its end.
    for (int frame = 0; frame < 20 && device.vibration->shaking(); ++frame) {
        device.vibration->advanceFrame();
        int x = 0, y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        xs.push_back(x);
        EXPECT_EQ(y, 200);
    }
    // The tap's shake goes 3 right, 3 left and then back to the origin at 100, with y untouched
    // throughout.
    EXPECT_EQ(xs, (std::vector<int>{103, 97, 100}));
    // The whole list is compared, so a line logged per frame would fail here.
    EXPECT_EQ(lines_, (std::vector<std::string>{"device: vibrate", "device: haptic tap"}));

    // Headless: a log line, no window to touch.
    eng::DesktopVibration headless;
    headless.vibrate();
    headless.advanceFrame();
    EXPECT_FALSE(headless.shaking());
}

TEST_F(DesktopDeviceTest, ScreenSleepSwitchesSdlsScreenSaver) {
    eng::DesktopScreenSleep sleep;  // back to the system setting: SDL starts with it off
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    // Keeping the screen awake is the inverse of SDL's switch: true turns the screen saver off.
    sleep.setKeepAwake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    EXPECT_TRUE(sleep.keepAwake());
    sleep.setKeepAwake(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

}  // namespace
