// `decider simulate`: one match played headless through the real flow (the match scenario),
// then its goals and result.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/command_line.h"
#include "engine/core/result.h"
#include "scenarios/match/match.h"

namespace app {

std::string matchText(const scenarios::MatchResult& match);
std::string matchJson(const scenarios::MatchResult& match);

// The simulate command's own options (after the command word), with the global ones folded
// in; an error names the bad option.
struct SimulateOptions {
    scenarios::MatchRequest request;
    bool json = false;
};
// The options every match command takes (--mode N, --night, --time T) into `request`:
// true when `reader`'s current option was one of them; `modeGiven` is set by --mode.
eng::Result<bool> readMatchOption(OptionReader& reader, scenarios::MatchRequest& request, bool& modeGiven);
// --home NAME and --away NAME into `request`, for the commands that play one named match: true
// when `reader`'s current option was one of them.
eng::Result<bool> readNameOption(OptionReader& reader, scenarios::MatchRequest& request);
eng::Result<SimulateOptions> parseSimulateOptions(const CommandLine& cl);

// `decider simulate ...`: returns the exit code: 0 played; 1 the match failed, or its picture
// could not be written (the match is printed all the same); 2 bad arguments, a mode that does
// not exist yet, or a picture asked for at or after the match's end.
int runSimulateCommand(const CommandLine& cl);

}  // namespace app
