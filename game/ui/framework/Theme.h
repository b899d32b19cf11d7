// Decider's look, in one place: the palette, the type scale, the sizes every element keeps to.
// Templates name these through the theme components (game/ui/framework/ThemeStyle.h) rather
// than writing colours and sizes themselves, so every screen looks the same. Reference units
// are those of the 1080 x 1920 portrait canvas.
//
// Recipes (template JSON; see resources/Prefabs/UI/Notify/NotifyCommon2Button.json):
//   card        {"type": "ThemePanel", "fields": {"style": "Card"}}: white, rounded by
//               kPanelRadius, soft shadow; content goes in children (inset by kPanelPadding).
//   main button an object kButtonHeight high with Button, UIScaleButton and
//               {"type": "ThemePanel", "fields": {"style": "Accent", "radius": 66}}, a child
//               "Label" with Text and {"type": "ThemeText", "fields": {"style": "Button",
//               "tone": "OnAccent"}}. The icon: a child "Icon" Text holding a glyph (DejaVu has
//               ▶ ✓ ✕ ★ ⚙ ♫ ⌂ ↻ ⏸) or an Image with {"type": "ThemeShape", "fields":
//               {"shape": "Emoji", "emoji": "🏆"}} (Noto Color Emoji), and a ThemeIconLabel on the
//               button naming "Icon" and "Label", which centres the two as one group.
//   second      the same with "Secondary" and tone "Ink" (Cancel, No, Back).
//   on the pitch a "Dark" or "Pitch" panel with tone "Light" text.
//   round icon  a frame with {"type": "ThemePanel", "fields": {"style": "Rim", "round": true}}
//               and the icon Image as a child inset by kRimWidth on every side.
//   stars       an Image with {"type": "ThemeShape", "fields": {"shape": "Star"}}, coloured
//               a pale green-grey (unlit) or kAccent (lit).
// Nothing tappable is smaller than kTouchTarget either way. Titles use kTitleSize in bold,
// messages kBodySize, button labels kButtonSize in bold, hints kCaptionSize.
#pragma once

#include "engine/core/math.h"
#include "engine/render/font_cache.h"
#include "engine/ui/canvas.h"

namespace decider::theme {

constexpr eng::Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// --- palette: deep pitch green, white, one warm accent (as the menu pictures) ---
inline constexpr eng::Color kPitchDeep = Hex(0x093E21);   // backgrounds, dark panels, ink on accent
inline constexpr eng::Color kPitch = Hex(0x126236);       // the pitch
inline constexpr eng::Color kPitchLight = Hex(0x18703E);  // pitch stripes, hover-free highlights
inline constexpr eng::Color kWhite = Hex(0xFFFFFF);
inline constexpr eng::Color kAccent = Hex(0xFFB03B);        // the one warm accent: main actions, lit stars
inline constexpr eng::Color kInk = Hex(0x0B2A19);           // text on white
inline constexpr eng::Color kMuted = Hex(0x5B7465);         // secondary text on white
inline constexpr eng::Color kMist = Hex(0xE6EEE9);          // secondary buttons, unlit stars, wells
inline constexpr eng::Color kScrim = Hex(0x000000, 0.55f);  // behind notices
inline constexpr eng::Color kShadow = Hex(0x021A0C, 0.38f);
inline constexpr eng::Color kRim = Hex(0xF4F8F5);  // the light rim around participant icons

// --- type: DejaVu Sans, four sizes ---
inline constexpr const char* kFont = eng::kDefaultFontPath;
inline constexpr const char* kBoldFont = eng::kDefaultBoldFontPath;
inline constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
inline constexpr int kTitleSize = 66;    // dialog titles, the countdown's words
inline constexpr int kBodySize = 46;     // messages
inline constexpr int kButtonSize = 48;   // button labels (bold)
inline constexpr int kCaptionSize = 36;  // hints, small labels

// --- sizes ---
inline constexpr eng::Vec2 kReferenceResolution{1080, 1920};
// Portrait phones are taller than 16:9 far more often than wider: the canvas keeps the width.
inline constexpr float kMatchWidthOrHeight = 0;
// ...and on wider ones (tablets, desktop windows) the height: the whole reference rectangle
// is always on screen, at the scale the scene camera uses too.
inline constexpr eng::ui::ScreenMatchMode kScreenMatchMode = eng::ui::ScreenMatchMode::Expand;
// The widest the layout gets (3:4, a tablet): a landscape window shows it as a centred column
// with the backdrop at the sides.
inline constexpr float kWidestLayout = 3.0f / 4.0f;
inline constexpr float kTouchTarget = 120;  // nothing tappable is smaller, either way
inline constexpr float kButtonHeight = 132;
inline constexpr float kPanelRadius = 48;
inline constexpr float kButtonRadius = 66;  // half the height: pill buttons
inline constexpr float kPanelPadding = 56;
inline constexpr float kDialogWidth = 900;
inline constexpr float kShadowBlur = 30;  // how far the soft shadow spreads past the panel
inline constexpr float kShadowDrop = 12;  // and how far down it sits
inline constexpr float kRimWidth = 8;     // participant icons

}  // namespace decider::theme
