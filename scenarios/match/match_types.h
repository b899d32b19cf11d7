// What a match scenario is asked to play and what it gives back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class AudioDevice;
class Clock;
}  // namespace eng

namespace scenarios {

struct MatchRequest {
    int mode = 1;
    bool night = false;
    std::uint64_t seed = 0;
    std::optional<int> time;  // seconds; the stored match time when unset
    std::optional<std::string> home, away;
    // The app's data folder; a temporary one when unset. Read-only: the app works on a
    // private copy, so the folder is never written (matches beside a running app).
    std::optional<std::filesystem::path> dataDir;
    bool readOnlyData = false;
    // Ticks spent in the options popup before play is pressed, as a person reading it would;
    // the match must not depend on it.
    int waitTicks = 0;
    // A picture of the arena `shotAt` seconds into the match (the middle when unset).
    std::optional<std::filesystem::path> screenshot;
    std::optional<double> shotAt;
    // How the match is ticked: each "frame" runs ticksPerFrame() ticks (1 when unset, 0 or
    // more) and every renderEvery-th frame is drawn offscreen (0: none), as a window would at
    // an uneven frame rate.
    std::function<int()> ticksPerFrame;
    int renderEvery = 0;
    // Called after every tick from play pressed to the result.
    std::function<void()> everyTick;
    // Folds the physics state of every tick into the result's stateHash (0 when off): what
    // proves two matches alike, at a cost per tick that timing a match leaves out.
    bool hashState = true;
    // Booted with the developer console (--dev); the match is the same either way.
    bool dev = false;
    // A golden-goal period: the match ends at its first goal.
    bool goldenGoal = false;
    // The sound device of a session's app (the silent one when unset), made before the app
    // loads its clips, on the app's clock.
    std::function<std::unique_ptr<eng::AudioDevice>(const eng::Clock&)> audioDevice;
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
    // The physics state of every tick of the match, folded into one number: two matches with
    // the same hash moved every body alike. 0 unless the request asked for it.
    std::uint64_t stateHash = 0;
    // Why the asked-for picture was not written ("" when it was, or none was asked for); the
    // match itself stands.
    std::string screenshotError;
    // "home", "away" or "draw".
    std::string winner() const;
};

// Why a match could not be played. ModeMissing: no such mode, or its scene is not built yet;
// BadRequest: the request cannot be met (a picture after the match's end).
struct MatchError {
    enum class Kind { ModeMissing, BadRequest, Failed } kind = Kind::Failed;
    std::string message;
};

}  // namespace scenarios
