/*
 * Passes the keep-awake flag to SDL's screen saver switch, starting with the screen saver enabled.
 */
#include "engine/device/screen_sleep.h"

#include <SDL.h>

namespace eng {

DesktopScreenSleep::DesktopScreenSleep() {
    SDL_EnableScreenSaver();
}

void DesktopScreenSleep::setKeepAwake(bool keepAwake) {
    keepAwake_ = keepAwake;
    if (keepAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace eng
