// Where frames are drawn: an SDL renderer with a size. The window and the offscreen surface
// are the two kinds; everything that draws takes a RenderTarget and does not care which.
//
// The frame buffer holds premultiplied colour (SDL's blend is "source over" for straight
// sources onto a premultiplied destination), so clears are premultiplied and capture()
// turns pixels back into straight alpha.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/result.h"
#include "engine/image/image.h"
#include "engine/render/pixel_types.h"
#include "engine/render/sdl_video.h"

namespace eng {

class RenderTarget {
public:
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    virtual ~RenderTarget();

    SDL_Renderer* sdl() const { return renderer_; }
    // SDL's software renderer draws into it (what is cheap there differs).
    bool software() const { return software_; }
    // Output size in pixels (follows a resized window).
    PixelSize size() const;

    // Fills the whole target, ignoring blending.
    void clear(Color color);
    // What has been drawn since the last clear, straight alpha. Read it before present():
    // after presenting, a window's back buffer is undefined. nullopt (logged) if SDL fails.
    std::optional<Image> capture() const;
    virtual void present() {}
    // The format of its pixels (SDL_PIXELFORMAT_*): textures drawn into it and copied back
    // unblended are fastest in it.
    virtual Uint32 pixelFormat() const { return static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888); }

    // Textures keep a weak reference to this to know whether their uploaded copy still
    // exists: destroying the SDL renderer frees every texture made for it.
    std::weak_ptr<const void> lifeToken() const { return life_; }

protected:
    explicit RenderTarget(SDL_Renderer* renderer);
    // Derived classes call this before freeing what the renderer draws into.
    void destroyRenderer();

private:
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    std::shared_ptr<const void> life_;
};

// SDL's software renderer drawing into an RGBA surface: headless runs, tests, screenshots.
class OffscreenTarget final : public RenderTarget {
public:
    static Result<std::unique_ptr<OffscreenTarget>> create(PixelSize size);
    ~OffscreenTarget() override;
    Uint32 pixelFormat() const override;

private:
    OffscreenTarget(SDL_Surface* surface, SDL_Renderer* renderer)
        : RenderTarget(renderer), surface_(surface) {}
    SDL_Surface* surface_;
};

struct WindowSettings {
    std::string title = "Decider";
    // Portrait 9:16, in window points (a high-DPI screen draws more pixels); scaled down at the
    // same shape when the desktop is not tall enough for it.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = false;
};

// A desktop window with an accelerated renderer when there is one, SDL's software renderer
// otherwise (the dummy video driver has only that).
class WindowTarget final : public RenderTarget {
public:
    static Result<std::unique_ptr<WindowTarget>> open(const WindowSettings& settings);
    ~WindowTarget() override;

    SDL_Window* window() const { return window_; }
    void present() override;
    Uint32 pixelFormat() const override;

private:
    WindowTarget(SdlVideo video, SDL_Window* window, SDL_Renderer* renderer)
        : RenderTarget(renderer), video_(std::move(video)), window_(window) {}
    SdlVideo video_;
    SDL_Window* window_;
};

}  // namespace eng
