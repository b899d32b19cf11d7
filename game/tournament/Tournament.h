// A tournament: its rounds, their matches and results, group and league tables, and what is to
// be played next. It plays nothing itself: a caller asks NextPlays(), plays each as a match
// (a golden-goal period is a match that ends at its first goal) and hands the scores back with
// Record(). Everything it draws comes from the settings' seed, so the same settings and the
// same scores rebuild the same tournament (that is how a stored one resumes).
//
//   auto t = Tournament::Create(settings);          // the draw and the first round
//   while (!t->Finished())
//       for (const TournamentPlay& p : t->NextPlays()) t->Record(p, home, away);
//   t->Champion()
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "game/tournament/GroupTable.h"
#include "game/tournament/TournamentDraw.h"
#include "game/tournament/TournamentSettings.h"

namespace decider {

enum class TournamentStage : int { Group = 0, League = 1, Knockout = 2 };
// How a match was settled: not yet; by its score (a group or league draw too); unplayed (a
// bye); by a golden goal; by a lot after three golden-goal periods without a goal.
enum class TournamentDecision : int { Pending = 0, Score = 1, Bye = 2, GoldenGoal = 3, Lot = 4 };

struct TournamentPeriod {
    std::uint64_t seed = 0;
    int homeScore = 0, awayScore = 0;
};

struct TournamentMatch {
    int home = 0;
    int away = kTournamentBye;
    int group = -1;  // its group in a group stage
    std::uint64_t seed = 0;
    bool played = false;
    int homeScore = 0, awayScore = 0;
    std::vector<TournamentPeriod> goldenGoals;  // the extra periods played, in order
    TournamentDecision decision = TournamentDecision::Pending;
    // Who goes through (knockout) or won (groups, league); -1 pending or a draw.
    int winner = -1;
    bool decided() const { return decision != TournamentDecision::Pending; }
};

struct TournamentRound {
    TournamentStage stage = TournamentStage::Knockout;
    std::string name;  // "Group stage, matchday 1", "Round 3", "Quarter-finals", "Final"
    int mode = 1;      // the game every match of the round plays
    std::vector<TournamentMatch> matches;
};

// One match to play: period 0 is the match itself, 1 to 3 its golden-goal periods.
struct TournamentPlay {
    int round = 0, match = 0, period = 0;
    int mode = 1;
    int time = 45;
    std::uint64_t seed = 0;
    int home = 0, away = 0;
    bool goldenGoal() const { return period > 0; }
};

// A played match or period, as stored.
struct TournamentScore {
    int round = 0, match = 0, period = 0;
    int homeScore = 0, awayScore = 0;
    bool operator==(const TournamentScore&) const = default;
};

struct TournamentTable {
    std::string name;  // "Group A", "League"
    std::vector<TableRow> rows;
};

class Tournament {
public:
    // The draw and the rounds that can be known before a ball is kicked; an error (one line)
    // when the settings cannot make a tournament.
    static eng::Result<Tournament> Create(const TournamentSettings& settings);
    // Create, then the scores in the order they were recorded; an error when one of them is
    // not what the tournament was waiting for (a damaged store).
    static eng::Result<Tournament> Rebuild(const TournamentSettings& settings,
                                           const std::vector<TournamentScore>& scores);

    const TournamentSettings& Settings() const { return settings; }
    std::string Code() const { return TournamentCode(settings.seed); }
    const std::string& EntrantName(int entrant) const;
    const std::vector<TournamentRound>& Rounds() const { return rounds; }
    // The groups drawn (groups[g][pot] is an entrant); empty unless the format has groups.
    const std::vector<std::vector<int>>& Groups() const { return groups; }
    // The group tables, or the league table; empty for a knockout.
    std::vector<TournamentTable> Tables() const;
    static std::string GroupName(int group);

    // The round being played (the first with a match not settled); Rounds().size() when done.
    int CurrentRound() const;
    // What can be played now: the current round's matches not played yet, then the next
    // golden-goal period of each knockout match played to a draw.
    std::vector<TournamentPlay> NextPlays() const;
    // Records a play's score; an error when it is not one of NextPlays().
    eng::Result<void> Record(const TournamentPlay& play, int homeScore, int awayScore);
    const std::vector<TournamentScore>& Scores() const { return scores; }

    bool Finished() const { return champion.has_value(); }
    std::optional<int> Champion() const { return champion; }
    // The matches the champion played, in order (round, match).
    std::vector<std::pair<int, int>> PathOf(int entrant) const;
    // Matches and golden-goal periods played so far.
    int PlaysDone() const { return static_cast<int>(scores.size()); }

private:
    Tournament() = default;
    TournamentRound makeRound(TournamentStage stage, std::string name,
                              const std::vector<TournamentPairing>& pairings, int group = -1);
    void addKnockoutRound(const std::vector<TournamentPairing>& pairings);
    void advance();
    std::vector<TableResult> resultsOf(TournamentStage stage, int group) const;

    TournamentSettings settings;
    std::vector<std::vector<int>> groups;
    std::vector<TournamentRound> rounds;
    std::vector<TournamentScore> scores;
    std::optional<int> champion;
};

// "Final", "Semi-finals", "Quarter-finals", "Round of 16" for a knockout round of `matches`.
std::string KnockoutRoundName(int matches);

}  // namespace decider
