/*
 * Connects a saved tournament to the app's match flow through hooks given to LevelManager. When a
 * match is prepared, setUp takes the first play due and sets its game, seed, time, golden goal and
 * participants; when it ends, ended records the score for that play. Verdict then describes the
 * outcome from the updated tournament. Leave undoes the setup and removes the hooks, which hold a
 * pointer to this object.
 */
#include "game/tournament/TournamentRoad.h"

#include <cctype>

#include "engine/core/log.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"

namespace decider {
namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF, which a plain char may hold.
std::string folded(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Searches the default catalogues first and the user's own last, and the first name that matches
// wins. On a match the catalogue's spelling replaces the one given.
ParticipantItemModel TournamentRoad::EntrantParticipant(const std::string& name) {
    ParticipantItemModel p;
    p.Name = name;
    if (!DataManager::HasInstance()) return p;
    DataManager* data = DataManager::Instance();
    // A local copy, so adding the user's list below leaves the configured defaults alone.
    std::vector<CatalogueRef> catalogues = data->AppConfigSO.ListDefaults;
    if (CatalogueRef own = data->UserListDefaultSO()) catalogues.push_back(own);
    for (const CatalogueRef& catalogue : catalogues) {
        if (!catalogue || !catalogue->Items) continue;
        for (const ItemRef& item : *catalogue->Items)
            if (item && folded(item->Name) == folded(name)) {
                p.Id = item->Id;
                p.Type = catalogue->Type;
                p.Name = item->Name;
                p.SetDefaultItem(item);
                return p;
            }
    }
    return p;
}

// Without a LevelManager it returns before started is set, so it can be called again later.
void TournamentRoad::Start() {
    if (started || !LevelManager::HasInstance()) return;
    started = true;
    LevelManager::Instance()->SetTournamentHooks(LevelManager::TournamentHooks{
        [this] { return setUp(); }, [this](int a, int b) { ended(a, b); },
        [this] {
            if (!OnHome) return false;
            // Calls a copy, so the function stays alive if it resets or replaces OnHome while
            // running.
            const auto home = OnHome;
            home();
            return true;
        },
        [this] { return !saved.Current().NextPlays().empty(); }, [this] { return Verdict(); }});
}

// Does nothing unless started, so the destructor may call it again after an explicit Leave.
// lastPlayed is kept, so Verdict still answers afterwards.
void TournamentRoad::Leave() {
    if (!started) return;
    started = false;
    playing.reset();
    if (LevelManager::HasInstance()) {
        LevelManager* level = LevelManager::Instance();
        level->SetTournamentHooks(std::nullopt);
        level->SetMatchTime(std::nullopt);
        level->SetGoldenGoal(false);
    }
    if (DataManager::HasInstance()) DataManager::Instance()->EndStandIns();
}

bool TournamentRoad::setUp() {
    const std::vector<TournamentPlay> next = saved.Current().NextPlays();
    if (next.empty()) {
        // Leave comes before OnDone, so the callback finds the hooks and match settings already
        // cleared.
        Leave();
        if (OnDone) {
            const auto done = OnDone;
            done();
        }
        return false;
    }
    // Only the first play is taken; the list is asked for afresh for each match, because a
    // recorded score can change it.
    const TournamentPlay& p = next.front();
    playing = p;
    LevelManager* level = LevelManager::Instance();
    level->MatchId = p.mode;
    level->SetNextMatchSeed(p.seed);
    level->SetMatchTime(p.time);
    level->SetGoldenGoal(p.goldenGoal());
    DataManager::Instance()->PlayStandIns(EntrantParticipant(saved.Current().EntrantName(p.home)),
                                          EntrantParticipant(saved.Current().EntrantName(p.away)));
    return true;
}

// Reads the tournament as it stands now, so it is meant to be asked after ended has recorded the
// score.
std::string TournamentRoad::Verdict() const {
    if (!lastPlayed) return "";
    const Tournament& t = saved.Current();
    const TournamentPlay& p = *lastPlayed;
    if (p.round < 0 || static_cast<std::size_t>(p.round) >= t.Rounds().size()) return "";
    const TournamentRound& round = t.Rounds()[static_cast<std::size_t>(p.round)];
    if (p.match < 0 || static_cast<std::size_t>(p.match) >= round.matches.size()) return "";
    const TournamentMatch& m = round.matches[static_cast<std::size_t>(p.match)];
    if (round.stage != TournamentStage::Knockout) return m.winner < 0 ? "A point each" : "";
    const bool final = t.Finished() && t.Champion() == m.winner;
    switch (m.decision) {
        case TournamentDecision::Pending:
            // Period 0 still pending means the match itself ended level; a later period pending
            // means no goal yet and periods left.
            return p.period == 0 ? "Level: a golden goal decides it"
                                 : "Still level: another golden-goal period";
        case TournamentDecision::Lot:
            // Who won it is shown as the lot is drawn, on the tournament's screen.
            return "Still level: a drawn lot decides it";
        case TournamentDecision::GoldenGoal:
        case TournamentDecision::Score:
            if (m.winner < 0) return "";
            return t.EntrantName(m.winner) + (final ? " win the title" : " go through");
        case TournamentDecision::Bye:
            break;
    }
    return "";
}

void TournamentRoad::ended(int score1, int score2) {
    if (!playing) return;
    const TournamentPlay p = *playing;
    // Cleared before recording, so a second end for the same match is ignored. lastPlayed is set
    // even if the score is refused.
    playing.reset();
    lastPlayed = p;
    if (auto recorded = saved.Record(p, score1, score2); !recorded)
        eng::logError("tournament: the match's score was not taken: ", recorded.error().message);
}

}  // namespace decider
