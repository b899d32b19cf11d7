// Reading the console's typed inputs, writing a command's signature and searching the
// command list. Typed text is outside input: what cannot be read is an error that says which
// parameter and why, never a guessed value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "game/cheat/CheatMethod.h"

namespace decider {

// A text field's value for a parameter of type int, float or string: the string as typed,
// numbers trimmed of white space first. Empty text, a number that is not one (letters,
// "1,5", "nan", "inf", a second point), and one out of the type's range are errors.
eng::Result<CheatValue> ParseCheatText(const CheatParam& parameter, std::string_view text);
// An enumeration's value at a drop-down position; a position outside its names is an error.
eng::Result<CheatValue> CheatEnumAt(const CheatParam& parameter, int index);

// "void ExampleMethodA (string para1, int para2, float para3, string para4)".
std::string CheatSignature(const CheatMethod& method);

// The commands whose name contains `search` (trimmed) in any case, in command order; all of
// them for an empty search.
std::vector<const CheatMethod*> MatchCheatMethods(const std::vector<CheatMethod>& methods,
                                                  std::string_view search);

std::string TrimCheatText(std::string_view text);

// A value as the console shows it ("true", "12", "0.5", the text, the value name).
std::string CheatValueText(const CheatParam& parameter, const CheatValue& value);

// Runs a command with these values after checking them against its parameters (their count
// and types); a mismatch, or anything the command throws, is an error that says so.
eng::Result<CheatOutcome> RunCheat(const CheatMethod& method, eng::Component& tool,
                                   const std::vector<CheatValue>& values);

}  // namespace decider
