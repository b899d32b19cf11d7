/*
 * Drives a tournament from its settings and the scores handed to it. Create draws the first rounds
 * from the seed, NextPlays lists what the first undecided round still needs, and Record stores a
 * score, settles the match if it can and calls advance, which adds the next knockout round or
 * names the champion. Draws use generators seeded from the settings seed, a tag and a position, so
 * replaying the stored scores through Rebuild gives the same matches. Tables and the current round
 * are not stored but worked out from the rounds on each call.
 */
#include "game/tournament/Tournament.h"

#include <algorithm>

namespace decider {
namespace {

using namespace tournament_stream;

// Packs round and match into one number, so round 2, match 3 gives 2 * 1024 + 3 = 2051. Two
// matches share a number only if a round reaches 1024 matches. The period separates golden-goal
// periods of the same match.
std::uint64_t matchSeed(std::uint64_t seed, std::uint64_t tag, std::size_t round, std::size_t match,
                        std::size_t period = 0) {
    // 32 bits, so each match's code is two groups like any other match's.
    return TournamentStreamSeed(seed, tag, round * 1024 + match, period) & 0xFFFFFFFFull;
}

}  // namespace

// The count includes byes, because it is the number of pairings: 6 entrants fill a bracket of 8,
// which makes 4 pairings and so "Quarter-finals". Eight pairings fall to the default and give
// "Round of 16".
std::string KnockoutRoundName(int matches) {
    switch (matches) {
        case 1:
            return "Final";
        case 2:
            return "Semi-finals";
        case 4:
            return "Quarter-finals";
        default:
            return "Round of " + std::to_string(2 * matches);
    }
}

// Counts letters from zero, so group 2 is "Group C"; the letters run out after group 25.
std::string Tournament::GroupName(int group) {
    std::string name = "Group ";
    name += static_cast<char>('A' + group);
    return name;
}

// Checks the settings before anything is drawn, so the branches below can rely on an entrant count
// that suits the format. Changing the order or the seeding of a draw here would make stored
// tournaments rebuild with other pairings.
eng::Result<Tournament> Tournament::Create(const TournamentSettings& settings) {
    if (auto problem = TournamentSettingsProblem(settings)) return eng::Error{*problem};
    Tournament t;
    t.settings = settings;
    const int n = static_cast<int>(settings.entrants.size());
    switch (settings.format) {
        case TournamentFormat::Knockout: {
            std::vector<int> seeded(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) seeded[static_cast<std::size_t>(i)] = i;
            eng::Random draw(TournamentStreamSeed(settings.seed, kBracket, 0, 0));
            // The shuffled order is the seeding: whoever lands first is the top seed, and the byes
            // go to the front of this list.
            draw.shuffle(seeded);
            t.addKnockoutRound(KnockoutFirstRound(seeded));
            break;
        }
        case TournamentFormat::Groups: {
            eng::Random draw(TournamentStreamSeed(settings.seed, kGroups, 0, 0));
            // The entrants are not shuffled first, so their order in the settings decides the
            // pots: with 16 entrants there are 4 groups and pot 0 holds entrants 0 to 3.
            t.groups = DrawGroups(n, draw);
            const auto days = GroupMatchdays();
            // One round holds a matchday of all the groups, group by group. With 4 groups that is
            // 8 matches, and match 5 belongs to group 2.
            for (std::size_t d = 0; d < days.size(); ++d) {
                std::vector<TournamentPairing> pairings;
                std::vector<int> groupOf;
                for (std::size_t g = 0; g < t.groups.size(); ++g)
                    for (const auto& [a, b] : days[d]) {
                        pairings.push_back({t.groups[g][static_cast<std::size_t>(a)],
                                            t.groups[g][static_cast<std::size_t>(b)]});
                        groupOf.push_back(static_cast<int>(g));
                    }
                TournamentRound round = t.makeRound(
                    TournamentStage::Group, "Group stage, matchday " + std::to_string(d + 1), pairings);
                // makeRound gives a whole round one group, but a matchday mixes them, so each
                // match gets its own here. groupOf runs parallel to pairings; without this step
                // the group tables would find no results.
                for (std::size_t m = 0; m < round.matches.size(); ++m) round.matches[m].group = groupOf[m];
                t.rounds.push_back(std::move(round));
            }
            break;
        }
        case TournamentFormat::League: {
            const auto days = LeagueRounds(n);
            for (std::size_t d = 0; d < days.size(); ++d)
                t.rounds.push_back(
                    t.makeRound(TournamentStage::League, "Round " + std::to_string(d + 1), days[d]));
            break;
        }
    }
    // Must come after the format has added its rounds, because advance reads the last one.
    t.advance();
    return t;
}

// Replays each score through Record, so knockout rounds, lots and the champion come about as they
// did in play. A score is looked up among the plays due at that moment: a golden-goal period must
// follow its match's level score, while separate matches of one round may come in either order.
eng::Result<Tournament> Tournament::Rebuild(const TournamentSettings& settings,
                                            const std::vector<TournamentScore>& scores) {
    auto made = Create(settings);
    if (!made) return made;
    Tournament& t = *made;
    for (const TournamentScore& s : scores) {
        const std::vector<TournamentPlay> next = t.NextPlays();
        auto it = std::find_if(next.begin(), next.end(), [&](const TournamentPlay& p) {
            return p.round == s.round && p.match == s.match && p.period == s.period;
        });
        if (it == next.end())
            return eng::Error{"a stored score (round " + std::to_string(s.round + 1) + ", match " +
                              std::to_string(s.match + 1) + ") is not one the tournament was waiting for"};
        if (auto recorded = t.Record(*it, s.homeScore, s.awayScore); !recorded) return recorded.error();
    }
    return made;
}

const std::string& Tournament::EntrantName(int entrant) const {
    // The result is a reference, so an index out of range, such as the -1 of a bye or of no
    // winner, needs an empty string that outlives the call.
    static const std::string none;
    if (entrant < 0 || entrant >= static_cast<int>(settings.entrants.size())) return none;
    return settings.entrants[static_cast<std::size_t>(entrant)];
}

// Builds a round without adding it. Its index is the present number of rounds, and both the mode
// and the match seeds depend on that index, so a round must be pushed before the next one is made.
TournamentRound Tournament::makeRound(TournamentStage stage, std::string name,
                                      const std::vector<TournamentPairing>& pairings, int group) {
    TournamentRound round;
    round.stage = stage;
    round.name = std::move(name);
    const std::size_t index = rounds.size();
    // A mixed tournament draws one game for the whole round, from a stream that depends only on
    // the seed and the round's index.
    round.mode = settings.game != kTournamentMixedGame
                     ? settings.game
                     : eng::Random(TournamentStreamSeed(settings.seed, kGame, index, 0)).range(1, 7);
    for (std::size_t m = 0; m < pairings.size(); ++m) {
        TournamentMatch match;
        match.home = pairings[m].home;
        match.away = pairings[m].away;
        match.group = group;
        match.seed = matchSeed(settings.seed, kMatch, index, m);
        // A bye is decided at once with its winner set but played left false, so it is never
        // offered for play, adds no result and still feeds the next round.
        if (match.away == kTournamentBye) {
            match.decision = TournamentDecision::Bye;
            match.winner = match.home;
        }
        round.matches.push_back(std::move(match));
    }
    return round;
}

void Tournament::addKnockoutRound(const std::vector<TournamentPairing>& pairings) {
    rounds.push_back(
        makeRound(TournamentStage::Knockout, KnockoutRoundName(static_cast<int>(pairings.size())), pairings));
}

// Takes played matches only, so a table can be asked for in the middle of a stage. The stage and
// group must both match; league matches carry group -1.
std::vector<TableResult> Tournament::resultsOf(TournamentStage stage, int group) const {
    std::vector<TableResult> out;
    for (const TournamentRound& r : rounds) {
        if (r.stage != stage) continue;
        for (const TournamentMatch& m : r.matches)
            if (m.played && m.group == group) out.push_back({m.home, m.away, m.homeScore, m.awayScore});
    }
    return out;
}

std::vector<TournamentTable> Tournament::Tables() const {
    std::vector<TournamentTable> out;
    if (settings.format == TournamentFormat::League) {
        std::vector<int> all(settings.entrants.size());
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
        // The league table uses position 0 and group g uses g + 1, so each table has its own seed
        // and gets the same one on each call.
        out.push_back({"League", RankTable(all, resultsOf(TournamentStage::League, -1),
                                           TournamentStreamSeed(settings.seed, kTable, 0, 0))});
    }
    for (std::size_t g = 0; g < groups.size(); ++g)
        out.push_back({GroupName(static_cast<int>(g)),
                       RankTable(groups[g], resultsOf(TournamentStage::Group, static_cast<int>(g)),
                                 TournamentStreamSeed(settings.seed, kTable, g + 1, 0))});
    return out;
}

// A level knockout match stays undecided and holds its round open, while a level group or league
// match counts as decided although its winner is -1.
int Tournament::CurrentRound() const {
    for (std::size_t r = 0; r < rounds.size(); ++r)
        for (const TournamentMatch& m : rounds[r].matches)
            if (!m.decided()) return static_cast<int>(r);
    return static_cast<int>(rounds.size());
}

std::vector<TournamentPlay> Tournament::NextPlays() const {
    std::vector<TournamentPlay> out;
    const int r = CurrentRound();
    if (r >= static_cast<int>(rounds.size())) return out;
    const TournamentRound& round = rounds[static_cast<std::size_t>(r)];
    // The first pass takes matches not yet played, the second those played but still level. If
    // quarter-final 0 ends level, matches 1 to 3 are listed ahead of its golden-goal period.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t m = 0; m < round.matches.size(); ++m) {
            const TournamentMatch& match = round.matches[m];
            if (match.decided() || match.played != (pass == 1)) continue;
            TournamentPlay p;
            p.round = r;
            p.match = static_cast<int>(m);
            // One goalless golden-goal period already stored makes the next one period 2.
            p.period = match.played ? static_cast<int>(match.goldenGoals.size()) + 1 : 0;
            p.mode = round.mode;
            p.time = settings.time;
            p.seed = p.period == 0 ? match.seed
                                   : matchSeed(settings.seed, kGoldenGoal, static_cast<std::size_t>(r), m,
                                               static_cast<std::size_t>(p.period));
            p.home = match.home;
            p.away = match.away;
            out.push_back(p);
        }
    return out;
}

// Checks everything before changing anything, so a refused score leaves the tournament as it was.
// A play is recognised by round, match and period, which also refuses the same score handed in
// twice.
eng::Result<void> Tournament::Record(const TournamentPlay& play, int homeScore, int awayScore) {
    if (homeScore < 0 || awayScore < 0) return eng::Error{"a score cannot be negative"};
    const std::vector<TournamentPlay> next = NextPlays();
    const bool due = std::any_of(next.begin(), next.end(), [&](const TournamentPlay& p) {
        return p.round == play.round && p.match == play.match && p.period == play.period;
    });
    if (!due) return eng::Error{"that match is not one the tournament is waiting for"};
    TournamentRound& round = rounds[static_cast<std::size_t>(play.round)];
    TournamentMatch& m = round.matches[static_cast<std::size_t>(play.match)];
    scores.push_back({play.round, play.match, play.period, homeScore, awayScore});
    const bool knockout = round.stage == TournamentStage::Knockout;
    if (play.period == 0) {
        m.played = true;
        m.homeScore = homeScore;
        m.awayScore = awayScore;
        if (homeScore != awayScore) {
            m.winner = homeScore > awayScore ? m.home : m.away;
            m.decision = TournamentDecision::Score;
        } else if (!knockout) {
            // A level group or league match is settled with no winner. A level knockout match is
            // left pending, which makes NextPlays offer a golden-goal period.
            m.decision = TournamentDecision::Score;
        }
    } else {
        m.goldenGoals.push_back({play.seed, homeScore, awayScore});
        if (homeScore != awayScore) {
            m.winner = homeScore > awayScore ? m.home : m.away;
            m.decision = TournamentDecision::GoldenGoal;
        } else if (static_cast<int>(m.goldenGoals.size()) >= kGoldenGoalPeriods) {
            // The lot has its own stream, fixed by round and match, so a rebuild draws the same
            // winner without the lot being stored.
            eng::Random lot(TournamentStreamSeed(settings.seed, kLot, static_cast<std::uint64_t>(play.round),
                                                 static_cast<std::uint64_t>(play.match)));
            m.winner = lot.chance(0.5) ? m.home : m.away;
            m.decision = TournamentDecision::Lot;
        }
    }
    // May append to rounds and so move its elements; the references round and m must not be used
    // after this.
    advance();
    return {};
}

// Acts only once all rounds are decided, and loops so that a round just added is checked too. The
// reference last is no longer valid after addKnockoutRound, so each branch finishes reading it
// first.
void Tournament::advance() {
    while (!champion && CurrentRound() >= static_cast<int>(rounds.size())) {
        const TournamentRound& last = rounds.back();
        if (last.stage == TournamentStage::League) {
            champion = Tables().front().rows.front().entrant;
        } else if (last.stage == TournamentStage::Group) {
            // Winners are the best seeds; runners-up are set so that no one meets a team of its
            // own group in the first knockout round.
            const std::vector<TournamentTable> tables = Tables();
            const int g = static_cast<int>(tables.size());
            std::vector<int> seeded;
            for (const TournamentTable& t : tables) seeded.push_back(t.rows[0].entrant);
            // Takes the runners-up as A, then backwards from the last group. With 4 groups the
            // seeds are A1 B1 C1 D1 A2 D2 C2 B2, and the bracket pairs A1-B2, D1-A2, B1-C2 and
            // C1-D2.
            for (int j = 0; j < g; ++j)
                seeded.push_back(tables[static_cast<std::size_t>((g - j) % g)].rows[1].entrant);
            addKnockoutRound(KnockoutFirstRound(seeded));
        } else if (last.matches.size() == 1) {
            // A knockout round with a single match is the final, so its winner ends the loop.
            champion = last.matches.front().winner;
        } else {
            std::vector<TournamentPairing> next;
            // Neighbouring winners meet, which keeps the bracket drawn in the first round: matches
            // 0 and 1 feed match 0 of the next round, 2 and 3 feed match 1. The order of matches
            // in a round must therefore not change.
            for (std::size_t i = 0; i + 1 < last.matches.size(); i += 2)
                next.push_back({last.matches[i].winner, last.matches[i + 1].winner});
            addKnockoutRound(next);
        }
    }
}

// Lists byes and matches still to be played as well, since it looks only at who is paired, not at
// the result.
std::vector<std::pair<int, int>> Tournament::PathOf(int entrant) const {
    std::vector<std::pair<int, int>> out;
    for (std::size_t r = 0; r < rounds.size(); ++r)
        for (std::size_t m = 0; m < rounds[r].matches.size(); ++m) {
            const TournamentMatch& match = rounds[r].matches[m];
            if (match.home == entrant || match.away == entrant)
                out.emplace_back(static_cast<int>(r), static_cast<int>(m));
        }
    return out;
}

}  // namespace decider
