// The look the gallery and the cropping view share: full-screen overlays on a canvas of their
// own above everything, in the app's palette (deep pitch green, white, one warm accent).
#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace eng::ui::detail {

inline constexpr Color kPickerBack = Color::rgba8(9, 62, 33);
inline constexpr Color kPickerBar = Color::rgba8(6, 44, 23);
inline constexpr Color kPickerTile = Color::rgba8(24, 112, 62);
inline constexpr Color kPickerAccent = Color::rgba8(255, 176, 59);
inline constexpr Color kPickerInk = Color::rgba8(11, 42, 25);
inline constexpr Color kPickerWhite = Color::rgba8(255, 255, 255);
inline constexpr Color kPickerMuted = Color::rgba8(190, 214, 199);
inline constexpr int kPickerSortingOrder = 1000;

// A root object with its own canvas (1080 x 1920 reference, the whole of it always on screen)
// and a full-screen backdrop that takes every press.
Object& makeOverlay(World& world, const std::string& name);
Text& label(World& world, const std::string& name, Object* parent, const std::string& text, int size,
            Color color, TextAnchor anchor = TextAnchor::MiddleCenter, bool bold = false);
// A pill button with a label; `accent` for the main action.
Button& pillButton(World& world, const std::string& name, Object* parent, const std::string& text,
                   bool accent, std::function<void()> onClick);

}  // namespace eng::ui::detail
