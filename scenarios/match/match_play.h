// Playing a match through the real flow, as a person would: NewMatch, some time in the options
// popup, its play button, the countdown, StartMatch, the clock, EndMatch and the result popup.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "scenarios/match/match_types.h"

namespace eng {
class World;
}

namespace app {
class GameApp;
}

namespace scenarios {

// Plays a match in the app that is running now (its services bound to `world`), from wherever
// it stands (the loading screen, the menu, a result). Faults in the game are errors.
std::optional<MatchResult> playMatchInApp(eng::World& world, const MatchRequest& request,
                                          MatchError* error = nullptr);

// A booted app of its own (its own world, services and data folder) that plays matches.
// Opening boots it and runs its first frame; play() runs a match. The benchmark times play()
// alone. One at a time in a process: the services are the process's.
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
    MatchRequest& request() { return request_; }
    eng::World& world();

private:
    MatchSession() = default;

    struct Parts;
    std::unique_ptr<Parts> parts_;
    MatchRequest request_;
};

// Opens a session and plays its match.
std::optional<MatchResult> playMatch(const MatchRequest& request, MatchError* error = nullptr);

// A match seed drawn afresh, 32 bits so its code is two groups.
std::uint64_t freshMatchSeed();

}  // namespace scenarios
