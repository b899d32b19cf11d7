#include "engine/render/sdl_video.h"

#include <SDL.h>

#include <string>

namespace eng {

Result<SdlVideo> SdlVideo::start(bool headless) {
    // Override: an SDL_VIDEODRIVER inherited from the environment must not win over headless.
    // A window after a headless run in the same process goes back to the environment's choice.
    if (headless)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    else if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Error{std::string("cannot start SDL video: ") + SDL_GetError()};
    SdlVideo video;
    video.active_ = true;
    return video;
}

SdlVideo& SdlVideo::operator=(SdlVideo&& other) noexcept {
    if (this != &other) {
        if (active_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        active_ = other.active_;
        other.active_ = false;
    }
    return *this;
}

SdlVideo::~SdlVideo() {
    if (active_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace eng
