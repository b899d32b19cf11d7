/*
 * Handles SDL events ahead of the game, with the result telling the caller whether to stop there.
 * Pointer events are rewritten in place, so passing the same event through twice would scale it
 * twice. Window events end in setBackground, which remembers the last state and calls the world
 * only when it changes.
 */
#include "engine/render/window_habits.h"

#include <SDL.h>

namespace eng {

// Both output sizes stay 0 when the window has no renderer, and the check then gives a scale of 1;
// it also keeps a zero window size out of the division. A window 540 points wide with 1080 output
// pixels gives 2.
Vec2 WindowHabits::pixelsPerPoint() const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (SDL_Renderer* r = SDL_GetRenderer(window_)) SDL_GetRendererOutputSize(r, &pw, &ph);
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return {1, 1};
    return {static_cast<float>(pw) / static_cast<float>(w), static_cast<float>(ph) / static_cast<float>(h)};
}

void WindowHabits::setBackground(bool background) {
    if (background == minimised_) return;
    minimised_ = background;
    world_.setAppPaused(background);
}

bool WindowHabits::handle(SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (event.key.keysym.sym != SDLK_F11) return false;
            // Holding the key sends repeats: they are swallowed too, but only the first press
            // toggles, or the window would flip back and forth.
            if (event.key.repeat == 0) {
                const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            return true;
        case SDL_KEYUP:
            // The release is swallowed like the press, so the game never sees half of an F11
            // stroke.
            return event.key.keysym.sym == SDLK_F11;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN)
                setBackground(true);
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                     event.window.event == SDL_WINDOWEVENT_SHOWN ||
                     event.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                setBackground(false);
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const Vec2 k = pixelsPerPoint();
            event.button.x = static_cast<Sint32>(static_cast<float>(event.button.x) * k.x);
            event.button.y = static_cast<Sint32>(static_cast<float>(event.button.y) * k.y);
            return false;
        }
        case SDL_MOUSEMOTION: {
            const Vec2 k = pixelsPerPoint();
            event.motion.x = static_cast<Sint32>(static_cast<float>(event.motion.x) * k.x);
            event.motion.y = static_cast<Sint32>(static_cast<float>(event.motion.y) * k.y);
            // Relative motion takes the same scale as the position, so drags keep pace with the
            // pointer.
            event.motion.xrel = static_cast<Sint32>(static_cast<float>(event.motion.xrel) * k.x);
            event.motion.yrel = static_cast<Sint32>(static_cast<float>(event.motion.yrel) * k.y);
            return false;
        }
        case SDL_MOUSEWHEEL: {
            const Vec2 k = pixelsPerPoint();
            // Only the pointer position is scaled; the scroll amount is not a distance in the
            // window.
            event.wheel.mouseX = static_cast<Sint32>(static_cast<float>(event.wheel.mouseX) * k.x);
            event.wheel.mouseY = static_cast<Sint32>(static_cast<float>(event.wheel.mouseY) * k.y);
            return false;
        }
        default:
            return false;
    }
}

}  // namespace eng
