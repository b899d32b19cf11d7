#include "engine/render/app_loop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_video.h"
#include "engine/render/window_habits.h"

namespace eng {
namespace {

class RealClock final : public FrameClock {
public:
    double now() override {
        return static_cast<double>(SDL_GetPerformanceCounter()) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
    void sleepFor(double seconds) override {
        // SDL_Delay is whole milliseconds and may oversleep; round down and let the next
        // frame's tick accounting absorb the difference.
        const auto ms = static_cast<Uint32>(seconds * 1000.0);
        if (ms > 0) SDL_Delay(ms);
    }
};

}  // namespace

int runWindowLoop(World& world, const WindowLoopOptions& options) {
    auto opened = WindowTarget::open(options.window);
    if (!opened) {
        logError("render: ", opened.error().message);
        return 1;
    }
    WindowTarget& window = **opened;
    Renderer& renderer = world.systemOrAdd<Renderer>();
    renderer.clearCloseRequest();
    renderer.attachScreen(&window);
    if (options.onOpen) options.onOpen(window);

    RealClock realClock;
    FrameClock& clock = options.clock ? *options.clock : realClock;
    TickPacer pacer(options.maxTicksPerFrame);
    WindowHabits habits(world, window.window());
    double last = clock.now();
    std::uint64_t frames = 0;
    while (!renderer.closeRequested()) {
        const double frameStart = clock.now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) renderer.requestClose();
            if (habits.handle(event)) continue;
            renderer.handleEvent(event);
        }
        if (renderer.closeRequested()) break;
        // A minimised app is in the background, as on a phone: no ticks, no frames, no catching
        // up afterwards.
        if (habits.minimised()) {
            SDL_WaitEventTimeout(nullptr, 100);
            last = clock.now();
            continue;
        }
        // Resizes, maximising, full screen and a move to a screen of another density all end here.
        renderer.setScreenSize(window.size());

        const double now = clock.now();
        const int ticks = pacer.advance(now - last);
        last = now;
        for (int i = 0; i < ticks; ++i) world.tick();
        if (options.onFrame) options.onFrame();

        renderer.render(window);
        window.present();
        if (options.onPresented) options.onPresented();
        if (options.maxFrames != 0 && ++frames >= options.maxFrames) break;

        // Also with vsync asked for: a driver without it (Xvfb, software rendering) returns
        // from present at once, and the frame would spin. With it the rest is about nothing.
        const int fps = world.clock().targetFrameRate() > 0 ? world.clock().targetFrameRate() : 60;
        const double rest = 1.0 / fps - (clock.now() - frameStart);
        if (rest > 0) clock.sleepFor(rest);
    }
    renderer.attachScreen(nullptr);
    return 0;
}

Result<Image> runHeadless(World& world, const HeadlessOptions& options, const std::function<bool()>& stop) {
    auto video = SdlVideo::start(true);
    if (!video) logWarning("render: ", video.error().message, "; drawing offscreen anyway");
    Renderer& renderer = world.systemOrAdd<Renderer>();
    renderer.setScreenSize(options.size);
    world.runUntil(stop, options.ticks);
    auto frame = renderer.renderToImage(options.size);
    if (!frame) return Error{"headless frame could not be drawn"};
    if (!options.capturePng.empty() && !savePng(*frame, options.capturePng))
        return Error{"cannot write " + options.capturePng.string()};
    return std::move(*frame);
}

}  // namespace eng
