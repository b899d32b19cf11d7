// The window's own habits on SDL's dummy video driver (it has real windows): minimising and
// restoring reach every component as the app's pause callback, F11 stays with the window,
// and pointer positions come out in drawable pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/render/render.h"

namespace {

// Keeps each pause argument in arrival order, so one comparison shows both how many calls came and
// which way each went.
class PauseLog : public eng::Component {
public:
    std::vector<bool> calls;

protected:
    void onAppPause(bool paused) override { calls.push_back(paused); }
};

// The value-initialised event leaves the fields not set here at zero. SDL stores the window event
// id in a Uint8, hence the cast.
SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

SDL_Event keyEvent(SDL_Keycode key, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

TEST(WindowHabits, MinimisingIsGoingToTheBackgroundOnce) {
    auto window = eng::WindowTarget::open({});
    ASSERT_TRUE(window.ok()) << window.error().message;
    eng::World world;
    auto* log = world.createObject("Listener")->addComponent<PauseLog>();
    eng::WindowHabits habits(world, (*window)->window());
    // Six events must give four calls: MINIMIZED pauses, HIDDEN adds nothing while already paused,
    // RESTORED resumes, SHOWN adds nothing while already running, then MINIMIZED pauses again and
    // MAXIMIZED resumes.
    for (SDL_WindowEventID id :
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN,
          SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED}) {
        SDL_Event e = windowEvent(id);
        EXPECT_FALSE(habits.handle(e)) << "window events go on to the game too";
    }
    EXPECT_EQ(log->calls, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(habits.minimised());
}

TEST(WindowHabits, F11StaysWithTheWindowAndOtherInputPassesInDrawablePixels) {
    auto window = eng::WindowTarget::open({});
    ASSERT_TRUE(window.ok()) << window.error().message;
    eng::World world;
    eng::WindowHabits habits(world, (*window)->window());
    SDL_Event down = keyEvent(SDLK_F11, SDL_KEYDOWN);
    SDL_Event up = keyEvent(SDLK_F11, SDL_KEYUP);
    EXPECT_TRUE(habits.handle(down));
    // The release is kept back along with the press, so the game never sees half of an F11 stroke.
    EXPECT_TRUE(habits.handle(up));
    SDL_Event escape = keyEvent(SDLK_ESCAPE, SDL_KEYDOWN);
    EXPECT_FALSE(habits.handle(escape));

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.x = 100;
    press.button.y = 200;
    // The event is changed in place although it is passed on: with a factor of 1.5, x goes from
    // 100 to 150. The expected values below truncate to whole pixels.
    EXPECT_FALSE(habits.handle(press));
    const eng::Vec2 k = habits.pixelsPerPoint();
    EXPECT_EQ(press.button.x, static_cast<Sint32>(100 * k.x));
    EXPECT_EQ(press.button.y, static_cast<Sint32>(200 * k.y));
}

}  // namespace
