#include "game/tournament/TournamentRoad.h"

#include <cctype>

#include "engine/core/log.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"

namespace decider {
namespace {

std::string folded(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

ParticipantItemModel TournamentRoad::EntrantParticipant(const std::string& name) {
    ParticipantItemModel p;
    p.Name = name;
    if (!DataManager::HasInstance()) return p;
    DataManager* data = DataManager::Instance();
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

void TournamentRoad::Start() {
    if (started || !LevelManager::HasInstance()) return;
    started = true;
    LevelManager::Instance()->SetTournamentHooks(
        LevelManager::TournamentHooks{[this] { return setUp(); }, [this](int a, int b) { ended(a, b); },
                                      [this] {
                                          if (!OnHome) return false;
                                          const auto home = OnHome;
                                          home();
                                          return true;
                                      },
                                      [this] { return !saved.Current().NextPlays().empty(); }});
}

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
        Leave();
        if (OnDone) {
            const auto done = OnDone;
            done();
        }
        return false;
    }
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

void TournamentRoad::ended(int score1, int score2) {
    if (!playing) return;
    const TournamentPlay p = *playing;
    playing.reset();
    if (auto recorded = saved.Record(p, score1, score2); !recorded)
        eng::logError("tournament: the match's score was not taken: ", recorded.error().message);
}

}  // namespace decider
