// The world's renderer: draws the world through its main camera into any render target,
// then the overlays (the UI draws itself as one). It also holds what belongs to "the screen":
// its size (with a notice when it changes), the window's events, screen captures and a close
// request.
//
// Frames are separate from ticks: render() reads the world and changes nothing in it, so a
// frame may come after zero, one or several ticks. After each tick (endOfTick) trails record
// where their objects ended up.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/image/image.h"
#include "engine/render/draw_context.h"
#include "engine/render/font_cache.h"
#include "engine/render/render_target.h"
#include "engine/render/shape_textures.h"

namespace eng {

class Renderable;
class StaticLayer;
class TrailRenderer;

class Renderer : public WorldSystem {
public:
    static constexpr PixelSize kDefaultScreenSize{540, 960};

    explicit Renderer(World& world);
    ~Renderer() override;

    // Draws one frame into `target`: the camera's background (black without a camera), the
    // world's renderables, the overlays. Does not present.
    void render(RenderTarget& target);
    // One frame drawn offscreen (at the screen size unless given), straight alpha. nullopt
    // (logged) when the offscreen target cannot be made.
    std::optional<Image> renderToImage();
    std::optional<Image> renderToImage(PixelSize size);

    // --- the screen ---
    // The size of the window, or of headless frames; 540 x 960 until told otherwise.
    PixelSize screenSize() const { return screenSize_; }
    // A new size is told to the screen listeners at once; the same size again tells nothing.
    void setScreenSize(PixelSize size);
    // The window loop attaches its window for as long as it runs (taking the window's size).
    void attachScreen(RenderTarget* screen);
    // Called with the new size after each change, in the order they were added, on the main
    // thread. What follows the screen listens here instead of asking every tick. A listener
    // may add or remove listeners (an added one hears from the next change on).
    using ScreenListener = std::function<void(PixelSize)>;
    int addScreenListener(ScreenListener listener);
    void removeScreenListener(int id);
    RenderTarget* screen() const { return screen_; }
    // The next frame, straight alpha: with a window, right after it draws its next frame;
    // headless, drawn offscreen at the end of the current (or next) tick. nullopt on failure.
    using CaptureDone = std::function<void(std::optional<Image>)>;
    void captureScreen(CaptureDone done);

    // Screen-space drawing after the world, lower order first.
    using Overlay = std::function<void(DrawContext&)>;
    int addOverlay(int order, Overlay draw);
    void removeOverlay(int id);

    // SDL events of the window (input, resizes, ...), delivered in the order SDL reports them.
    using EventHandler = std::function<void(const SDL_Event&)>;
    int addEventHandler(EventHandler handler);
    void removeEventHandler(int id);
    void handleEvent(const SDL_Event& event);
    // Expires when the renderer is destroyed; systems that registered handlers check it
    // before unregistering (the world destroys systems by their order, not their age).
    std::weak_ptr<const void> lifeToken() const { return life_; }

    // Asks the window loop to close after the current frame.
    void requestClose() { closeRequested_ = true; }
    bool closeRequested() const { return closeRequested_; }
    void clearCloseRequest() { closeRequested_ = false; }

    FontCache& fonts() { return fonts_; }
    ShapeTextures& shapes() { return shapes_; }

    struct FrameStats {
        std::uint64_t frames = 0;  // frames drawn so far
        int renderables = 0;       // of the last frame
        int drawCalls = 0;
    };
    const FrameStats& stats() const { return stats_; }
    // How many times the picture of the frame's leading still renderables was made.
    int staticLayerBuilds() const;
    // While the first overlay draws: a key of everything drawn before it in this frame when
    // all of that holds still by its renderables' keys; nullopt otherwise (and at other times).
    std::optional<std::uint64_t> stillBelow() const { return stillBelow_; }

    // Trails register themselves while enabled.
    void trackTrail(TrailRenderer& trail);
    void untrackTrail(TrailRenderer& trail);

    void endOfTick() override;
    // Last in each phase: trails see the positions every other system left.
    int order() const override { return 1000; }

private:
    void collectRenderables();
    [[gnu::noinline]] void recordTrailsAndCaptures();

    World& world_;
    PixelSize screenSize_ = kDefaultScreenSize;
    RenderTarget* screen_ = nullptr;
    std::unique_ptr<RenderTarget> offscreen_;
    std::vector<CaptureDone> captures_;
    struct OverlayEntry {
        int id;
        int order;
        Overlay draw;
    };
    std::vector<std::shared_ptr<OverlayEntry>> overlays_;
    std::vector<std::shared_ptr<OverlayEntry>> overlaySnapshot_;
    struct HandlerEntry {
        int id;
        EventHandler handle;
    };
    std::vector<HandlerEntry> handlers_;
    struct ScreenListenerEntry {
        int id;
        ScreenListener heard;
    };
    std::vector<ScreenListenerEntry> screenListeners_;
    int nextId_ = 1;
    bool closeRequested_ = false;
    std::vector<TrailRenderer*> trails_;
    std::vector<Renderable*> drawList_;
    struct Sorted {
        int order;
        std::uint32_t walk;
        Renderable* renderable;
    };
    std::vector<Sorted> sortBuffer_;
    std::vector<Object*> walk_;
    FontCache fonts_;
    ShapeTextures shapes_;
    GeometryBuffer geometry_;
    std::unique_ptr<StaticLayer> staticLayer_;
    FrameStats stats_;
    std::optional<std::uint64_t> stillBelow_;
    std::shared_ptr<const void> life_ = std::make_shared<int>(0);
};

}  // namespace eng
