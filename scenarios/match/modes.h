// The game's modes as the match scenarios know them: each arena is one row of the table in
// modes.cpp (its number, day or night, the scene class that plays it, the name users read).
#pragma once

#include <optional>
#include <string>

#include "scenarios/match/match_types.h"

namespace scenarios {

inline constexpr int kModeCount = 6;
// The scene class a mode plays ("SceneCircle"), or "" for an unknown mode.
std::string sceneClassOf(int mode, bool night);
// "Circle arena", "Night circle arena", "Grandstand", ...; "" for an unknown mode.
std::string modeName(int mode, bool night);
// Whether the mode's scene template is packaged.
bool modeExists(int mode, bool night);
// Nothing when the mode can be played; else why not (an unknown mode, or one not built yet).
std::optional<MatchError> checkMode(int mode, bool night);

}  // namespace scenarios
