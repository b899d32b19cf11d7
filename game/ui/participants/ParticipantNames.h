// Participant names as the editor takes and shows them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace decider {

// `text` without the white space at both ends (ASCII and the Unicode spaces, such as the
// no-break and ideographic spaces); malformed UTF-8 is replaced, not kept.
std::string TrimName(std::string_view text);

// `text` cut to at most `maxCodePoints` code points, the last of them an ellipsis when cut.
std::string FitName(std::string_view text, std::size_t maxCodePoints);

// The longest name the editor's input takes, in code points.
inline constexpr int kNameCharacterLimit = 40;
// Longest name shown whole on a one-line label of the options and result popups.
inline constexpr std::size_t kNameShownCodePoints = 16;

}  // namespace decider
