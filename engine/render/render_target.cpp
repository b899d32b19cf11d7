/*
 * Wraps an SDL renderer as something to draw frames into, backed by a memory surface or by a
 * window. The two factories, create() and open(), build the SDL objects step by step, undo what
 * they made when a step fails, and hand ownership to the target only at the end. Teardown runs the
 * other way: the renderer goes first, then the surface or window under it. Pixels stay
 * premultiplied from clear() until capture() converts its own copy.
 */
#include "engine/render/render_target.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/log.h"

namespace eng {

RenderTarget::RenderTarget(SDL_Renderer* renderer) : renderer_(renderer), life_(std::make_shared<int>(0)) {
    SDL_RendererInfo info{};
    software_ =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

RenderTarget::~RenderTarget() {
    destroyRenderer();
}

void RenderTarget::destroyRenderer() {
    // Expires the life tokens before the renderer takes its textures with it. A second call finds
    // renderer_ null and does nothing, as happens when the base destructor runs after a derived
    // one.
    life_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

PixelSize RenderTarget::size() const {
    PixelSize s;
    // With no renderer or a failed query the size is 0 by 0, which capture() reports as having no
    // pixels.
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) != 0) return {};
    return s;
}

void RenderTarget::clear(Color color) {
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    // White at alpha 0.5 is stored as 128 in all four channels.
    SDL_SetRenderDrawColor(renderer_, toByte(color.r * a), toByte(color.g * a), toByte(color.b * a),
                           toByte(a));
    SDL_RenderClear(renderer_);
}

std::optional<Image> RenderTarget::capture() const {
    const PixelSize s = size();
    if (s.empty()) {
        logWarning("render: nothing to capture, the target has no pixels");
        return std::nullopt;
    }
    Image image(s.width, s.height);
    const SDL_Rect all{0, 0, s.width, s.height};
    if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, image.pixels().data(),
                             s.width * static_cast<int>(sizeof(Rgba))) != 0) {
        logWarning("render: cannot read the frame: ", SDL_GetError());
        return std::nullopt;
    }
    for (Rgba& p : image.pixels()) {
        if (p.a == 255) continue;
        // Full transparency holds no colour to recover, and dividing by its alpha would be a
        // division by zero.
        if (p.a == 0) {
            p = kTransparent;
            continue;
        }
        // Divides by alpha, rounding to nearest: c = 64 at a = 128 gives (16320 + 64) / 128 = 128.
        // The cap catches a channel slightly above its alpha, such as 129 at 128, which would give
        // 257.
        auto straight = [a = p.a](std::uint8_t c) {
            return static_cast<std::uint8_t>(std::min(255, (c * 255 + a / 2) / a));
        };
        p = {straight(p.r), straight(p.g), straight(p.b), p.a};
    }
    return image;
}

// --- offscreen ---

Result<std::unique_ptr<OffscreenTarget>> OffscreenTarget::create(PixelSize size) {
    if (size.empty()) return Error{"offscreen target needs a positive size"};
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Error{std::string("cannot create an offscreen surface: ") + SDL_GetError()};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        std::string message = std::string("cannot create the software renderer: ") + SDL_GetError();
        // No target owns the surface yet, so it is freed here, after the message has been built
        // from SDL's error.
        SDL_FreeSurface(surface);
        return Error{std::move(message)};
    }
    return std::unique_ptr<OffscreenTarget>(new OffscreenTarget(surface, renderer));
}

Uint32 OffscreenTarget::pixelFormat() const {
    return surface_->format->format;
}

OffscreenTarget::~OffscreenTarget() {
    destroyRenderer();
    SDL_FreeSurface(surface_);
}

// --- window ---

Result<std::unique_ptr<WindowTarget>> WindowTarget::open(const WindowSettings& settings) {
    // Held locally while the window is made: an early return releases it after its own cleanup,
    // and success moves it into the target.
    auto video = SdlVideo::start(false);
    if (!video) return video.error();
    // High-DPI screens get a drawable of their real pixels, not a blurred scale-up.
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // A portrait window taller than the desktop (a laptop's landscape screen) opens smaller, at
    // the same shape.
    int width = settings.width, height = settings.height;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h * 9 / 10) {
        // With 800 usable points the limit is 720, so 540 by 960 becomes 405 by 720. The width
        // comes first because it needs the old height.
        width = std::max(1, width * (usable.h * 9 / 10) / height);
        height = usable.h * 9 / 10;
    }
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) return Error{std::string("cannot open a window: ") + SDL_GetError()};
    // Resizable to any shape, but not down to a sliver where nothing can be read or pressed.
    SDL_SetWindowMinimumSize(window, 240, 240);
    const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::string message = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return Error{std::move(message)};
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) logInfo("render: window renderer '", info.name, "'");
    return std::unique_ptr<WindowTarget>(new WindowTarget(std::move(*video), window, renderer));
}

WindowTarget::~WindowTarget() {
    // The video_ member is destroyed after this body, so it outlasts both the renderer and the
    // window.
    destroyRenderer();
    SDL_DestroyWindow(window_);
}

Uint32 WindowTarget::pixelFormat() const {
    const Uint32 format = SDL_GetWindowPixelFormat(window_);
    // An unknown window format falls back to the same one the base class reports.
    return format == SDL_PIXELFORMAT_UNKNOWN ? static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888) : format;
}

void WindowTarget::present() {
    SDL_RenderPresent(sdl());
}

}  // namespace eng
