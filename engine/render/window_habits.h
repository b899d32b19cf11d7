// What a desktop window does on its own, before an event reaches the game: F11 toggles full
// screen (the desktop's size, no mode switch); minimising sends the app to the background
// (World::setAppPaused(true), as a phone does) and bringing it back returns it; pointer
// positions are turned from window points into drawable pixels, so on a high-DPI screen the
// frame is drawn at full resolution and presses land where things are drawn.
#pragma once

#include "engine/core/math.h"
#include "engine/core/world.h"

union SDL_Event;
struct SDL_Window;

namespace eng {

class WindowHabits {
public:
    WindowHabits(World& world, SDL_Window* window) : world_(world), window_(window) {}

    // Returns true when the event was the window's own (F11) and goes no further; otherwise
    // the event may have been rewritten (pointer positions) and goes on to the game.
    bool handle(SDL_Event& event);

    bool minimised() const { return minimised_; }
    // Drawable pixels per window point (1 without high DPI).
    Vec2 pixelsPerPoint() const;

private:
    void setBackground(bool background);

    World& world_;
    SDL_Window* window_;
    bool minimised_ = false;
};

}  // namespace eng
