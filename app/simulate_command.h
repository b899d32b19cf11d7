// `decider simulate`: one match played headless through the real flow (NewMatch, the options
// popup's play button, the countdown, StartMatch, the clock, EndMatch), then its goals and
// result. The fairness command, the tour and the benchmark play their matches through the
// same code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/core/result.h"

namespace eng {
class World;
}

namespace app {

class GameApp;

struct MatchRequest {
    int mode = 1;
    bool night = false;
    std::uint64_t seed = 0;
    std::optional<int> time;  // seconds; the stored match time when unset
    std::optional<std::string> home, away;
    std::optional<std::filesystem::path> dataDir;  // a temporary folder when unset
    // Ticks spent in the options popup before play is pressed, as a person reading it would;
    // the match must not depend on it.
    int waitTicks = 0;
    // A picture of the arena `shotAt` seconds into the match (the middle when unset).
    std::optional<std::filesystem::path> screenshot;
    std::optional<double> shotAt;
    // How the match is ticked: each "frame" runs ticksPerFrame() ticks (1 when unset) and, with
    // renderFrames, draws one offscreen frame, as a window would at an uneven frame rate.
    std::function<int()> ticksPerFrame;
    bool renderFrames = false;
};

struct MatchGoal {
    int minute = 0;
    int slot = 0;  // the slot credited
    bool ownGoal = false;
    bool operator==(const MatchGoal&) const = default;
};

struct MatchResult {
    int mode = 1;
    bool night = false;
    std::uint64_t seed = 0;
    std::string code;
    int time = 0;
    std::string home, away;
    int homeScore = 0, awayScore = 0;
    std::vector<MatchGoal> goals;
    std::uint64_t ticks = 0;  // from NewMatch to the result
    // "home", "away" or "draw".
    std::string winner() const;
};

// Why a match could not be played. ModeMissing: no such mode, or its scene is not built yet.
struct MatchError {
    enum class Kind { ModeMissing, Failed } kind = Kind::Failed;
    std::string message;
};

inline constexpr int kModeCount = 6;
// The scene class a mode plays ("SceneCircle"), or "" for an unknown mode.
std::string sceneClassOf(int mode, bool night);
// "Circle arena", "Night circle arena", "Grandstand", ...; "" for an unknown mode.
std::string modeName(int mode, bool night);
// Whether the mode's scene template is packaged.
bool modeExists(int mode, bool night);
// Nothing when the mode can be played; else why not (an unknown mode, or one not built yet).
std::optional<MatchError> checkMode(int mode, bool night);

// A booted app of its own (its own world, services and data folder) that plays one match.
// Opening boots it and runs its first frame; play() runs the match. The benchmark times
// play() alone.
class MatchSession {
public:
    static std::unique_ptr<MatchSession> open(const MatchRequest& request, MatchError* error = nullptr);
    ~MatchSession();
    MatchSession(const MatchSession&) = delete;
    MatchSession& operator=(const MatchSession&) = delete;

    // Plays a match; called again, it plays the next one in the same app, as "play again"
    // does, with the seed given here (the request's the first time).
    std::optional<MatchResult> play(MatchError* error = nullptr);
    void setNextSeed(std::uint64_t seed) { request_.seed = seed; }
    eng::World& world();

private:
    MatchSession() = default;

    struct Parts;
    std::unique_ptr<Parts> parts_;
    MatchRequest request_;
};

// Plays a match through the real flow in the app that is running now (bound to `world`),
// from wherever it stands (the loading screen, the menu, a result): what a session's play()
// does, for callers that already have an app (the tour). Faults in the game are errors.
std::optional<MatchResult> playMatchInApp(eng::World& world, const MatchRequest& request,
                                          MatchError* error = nullptr);

// Opens a session and plays its match.
std::optional<MatchResult> playMatch(const MatchRequest& request, MatchError* error = nullptr);

std::string matchText(const MatchResult& match);
std::string matchJson(const MatchResult& match);

// A match seed drawn afresh, 32 bits so its code is two groups.
std::uint64_t freshMatchSeed();

// The simulate command's own options (after the command word), with the global ones folded
// in; an error names the bad option.
struct SimulateOptions {
    MatchRequest request;
    bool json = false;
};
// The options every match command takes (--mode N, --night, --time T) into `request`:
// true when `reader`'s current option was one of them; `modeGiven` is set by --mode.
eng::Result<bool> readMatchOption(OptionReader& reader, MatchRequest& request, bool& modeGiven);
eng::Result<SimulateOptions> parseSimulateOptions(const CommandLine& cl);

// `decider simulate ...`: returns the exit code (0, 1 on failure, 2 for bad arguments or a
// mode that does not exist yet).
int runSimulateCommand(const CommandLine& cl);

}  // namespace app
