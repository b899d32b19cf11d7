// A tournament watched in the app: each match goes the normal road (NewMatch, the options
// popup, the countdown, the clock, the result), set up from the tournament (its game, code,
// time, golden goal and two entrants) and recorded when it ends. "Play again" plays the next
// one. The user's two participants and night mode are never changed by it.
//
//   auto road = TournamentRoad(std::move(saved));
//   road.Start();                        // from now on NewMatch plays the tournament
//   LevelManager::Instance()->NewMatch();
//   ...                                  // each EndMatch records its score
//   road.Leave();                        // back to the user's own matches
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/data/DataModel.h"
#include "game/tournament/SavedTournament.h"

namespace decider {

class TournamentRoad {
public:
    explicit TournamentRoad(SavedTournament saved) : saved(std::move(saved)) {}
    ~TournamentRoad() { Leave(); }
    TournamentRoad(const TournamentRoad&) = delete;
    TournamentRoad& operator=(const TournamentRoad&) = delete;

    void Start();
    // Ends the road: the match flow, the participants, the match time and golden goal go back
    // to the user's. A match being played is left unrecorded (a resume plays it again).
    void Leave();
    bool Started() const { return started; }

    // Where the app goes instead of the menu while on the road ("home" on a result), and once
    // the last match is played ("play again" after the final). Unset: the menu.
    std::function<void()> OnHome, OnDone;

    SavedTournament& Saved() { return saved; }
    const Tournament& Current() const { return saved.Current(); }
    // The match on the road now (set up by NewMatch, until its end is recorded).
    const std::optional<TournamentPlay>& Playing() const { return playing; }

    // What the tournament made of the match last ended on the road, in a line for its result:
    // level and a golden goal next, a lot to draw, a point each, who goes through.
    std::string Verdict() const;

    // An entrant as a participant: the catalogue entry of that name (any case), else the name
    // alone.
    static ParticipantItemModel EntrantParticipant(const std::string& name);

private:
    bool setUp();
    void ended(int score1, int score2);

    SavedTournament saved;
    std::optional<TournamentPlay> playing;
    std::optional<TournamentPlay> lastPlayed;
    bool started = false;
};

}  // namespace decider
