// Private to engine/input: SDL's events as InputSystem calls. The window loop reaches it
// through the Renderer's event handlers; InputDriver sends the same events.
#pragma once

#include <SDL.h>

namespace eng {
class InputSystem;
}

namespace eng::detail {

// Anything that is not input is ignored. Mouse events SDL makes up from touches (and touches
// made up from the mouse) are dropped, so nothing arrives twice.
void feedSdlEvent(InputSystem& input, const SDL_Event& event);

}  // namespace eng::detail
