// Running a world: in a window until it is closed, or headless for a number of ticks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/core/result.h"
#include "engine/core/world.h"
#include "engine/image/image.h"
#include "engine/render/render_target.h"
#include "engine/render/tick_pacer.h"

namespace eng {

// Real time for the window loop; tests pass a scripted one.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double now() = 0;  // seconds, any origin
    virtual void sleepFor(double seconds) = 0;
};

struct WindowLoopOptions {
    WindowSettings window;
    int maxTicksPerFrame = TickPacer::kDefaultMaxTicksPerFrame;
    std::uint64_t maxFrames = 0;  // 0: until the window closes
    FrameClock* clock = nullptr;  // null: the real clock
    // Called once the window is open (device services want the SDL window), and once per
    // frame after its ticks, before drawing.
    std::function<void(WindowTarget&)> onOpen;
    std::function<void()> onFrame;
    // Called once per frame right after it was presented.
    std::function<void()> onPresented;
};

// Opens the window and runs frames until it is closed (SDL_QUIT, Renderer::requestClose or
// maxFrames). Each frame: SDL events go to the Renderer's handlers (InputSystem among them),
// resizes update the screen size, due ticks run, the world is drawn once and presented, then
// the loop waits out the rest of 1 / clock().targetFrameRate() (with vsync too, which not
// every driver has). Adds a
// Renderer to the world if it has none. Returns 0, or 1 when no window could be opened.
int runWindowLoop(World& world, const WindowLoopOptions& options = {});

struct HeadlessOptions {
    PixelSize size{540, 960};
    std::uint64_t ticks = 60;
    std::filesystem::path capturePng;  // empty: no file
};

// Without a display: SDL's dummy video driver, `ticks` ticks as fast as they run (fewer when
// `stop`, asked before each tick, says so), then one
// frame drawn offscreen, returned and written to capturePng when one is given. An error when
// the frame cannot be drawn or the file cannot be written.
Result<Image> runHeadless(World& world, const HeadlessOptions& options = {},
                          const std::function<bool()>& stop = nullptr);

}  // namespace eng
