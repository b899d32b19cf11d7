/*
 * Plays a whole tournament in a running app by way of a new match, the options popup and the
 * result popup, then replays it headless and expects the same seeds, names, scores and champion.
 * The app part hands its matches over as plain values, because its session closes before the
 * headless part begins. After each match it also reads the save file, to see that the user's two
 * participants and night mode are kept.
 */
#include "game/tournament/TournamentRoad.h"

#include <gtest/gtest.h>

#include "engine/storage/storage.h"
#include "game/core/LevelManager.h"
#include "game/core/Platform.h"
#include "game/data/Constant.h"
#include "game/data/DataJson.h"
#include "game/data/DataManager.h"
#include "game/scenes/SceneController.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/PopupComplete.h"
#include "game/ui/screens/PopupOption.h"
#include "scenarios/match/match.h"

namespace decider {
namespace {

// Four entrants make a bracket without byes: two semi-finals and a final, plus any golden-goal
// periods.
TournamentSettings fourCountries() {
    TournamentSettings s;
    s.entrants = {"France", "Germany", "Spain", "Italy"};
    s.format = TournamentFormat::Knockout;
    s.game = kTournamentMixedGame;
    s.time = 6;
    s.seed = 0xC0DE;
    return s;
}

// What the app showed of one match. The strings are copies, since the next match puts other names
// into the same participants.
struct Watched {
    std::string code, home, away;
    int homeScore = 0, awayScore = 0;
};

// What "play again" does, then play pressed in the options popup; ticks to the result.
std::optional<Watched> watchNext(eng::World& world) {
    // The options popup must be showing as soon as this returns; without it there is nothing to
    // press and the result is empty.
    LevelManager::Instance()->NewMatch();
    auto* options = UIManager::Instance()->GetExistPopup<PopupOption>();
    if (!options || options->IsHided()) return std::nullopt;
    options->OnClickedPlayButton();
    // A limit of 7200 ticks, so a match that never reaches its result fails the test instead of
    // hanging it.
    for (int tick = 0; tick < 60 * 120; ++tick) {
        world.tick();
        auto* result = UIManager::Instance()->GetExistPopup<PopupComplete>();
        // The popup may still exist, hidden, from an earlier match, so finding it is not enough.
        if (!result || result->IsHided()) continue;
        BaseScene* scene = SceneController::Instance()->CurScene();
        const UDModelApp* app = DataManager::Instance()->UdmApp();
        if (!scene || !scene->matchInfo || !app) return std::nullopt;
        return Watched{LevelManager::MatchCode(LevelManager::Instance()->MatchSeed()),
                       app->Participants[0].Name, app->Participants[1].Name, scene->matchInfo->Score_1(),
                       scene->matchInfo->Score_2()};
    }
    return std::nullopt;
}

// Watched in the app, match after match through the normal road, the tournament is the one its
// code gives headless; the user's two participants and night mode stay as they were.
TEST(TournamentRoad, WatchedMatchesAreTheHeadlessOnesAndLeaveTheUsersParticipants) {
    std::vector<std::pair<TournamentPlay, Watched>> watched;
    std::vector<TournamentScore> scores;
    std::optional<int> champion;
    {
        scenarios::MatchRequest boot;
        auto session = scenarios::MatchSession::open(boot);
        ASSERT_TRUE(session);
        DataManager* data = DataManager::Instance();
        UDModelApp* app = data->UdmApp();
        ASSERT_TRUE(app);
        // Set and saved before the tournament starts, so that the file holds a known value to
        // compare with later.
        app->IsNightMode = true;
        data->SaveUserData();
        const std::string user0 = app->Participants[0].Name, user1 = app->Participants[1].Name;

        eng::DataStore* store = Platform::Get()->store;
        ASSERT_TRUE(store && store->tournaments());
        auto saved = SavedTournament::Begin(*store->tournaments(), fourCountries());
        ASSERT_TRUE(saved);
        TournamentRoad road(std::move(*saved));
        road.Start();
        while (!road.Current().Finished()) {
            // Taken before the match, because the road records the result itself and the front of
            // the list then moves on. The loop ends only through that recording, as nothing here
            // calls Record.
            const TournamentPlay p = road.Current().NextPlays().front();
            auto w = watchNext(session->world());
            ASSERT_TRUE(w);
            watched.emplace_back(p, *w);
            if (watched.size() == 1) {
                auto* options = UIManager::Instance()->GetExistPopup<PopupOption>();
                ASSERT_TRUE(options);
                for (const auto& b : options->btnEditParticipants)
                    if (b) {
                        EXPECT_FALSE(b->object().activeSelf()) << "Edit offered during a tournament";
                    }
            }
            // Stored as the user had them, whatever the match shows, even when the data is saved
            // mid-tournament (as the time editor does).
            data->SaveUserData();
            // Read back from the file, not from app, whose participants hold the names of the
            // match being shown.
            const auto stored = store->saveFiles().load<UDModelApp>(Constant::ES3_UDM_APP);
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->Participants[0].Name, user0);
            EXPECT_EQ(stored->Participants[1].Name, user1);
            EXPECT_TRUE(stored->IsNightMode);
        }
        scores = road.Current().Scores();
        champion = road.Current().Champion();
        EXPECT_EQ(store->tournaments()->load(road.Saved().Id())->scores.size(), scores.size());
        // After the final, "play again" draws nothing and hands the app back to the user.
        LevelManager::Instance()->NewMatch();
        // Up to here the participants in memory were the tournament's; leaving it must put the
        // user's names back into the same app object.
        EXPECT_FALSE(LevelManager::Instance()->InTournament());
        EXPECT_EQ(app->Participants[0].Name, user0);
        EXPECT_EQ(app->Participants[1].Name, user1);
        EXPECT_TRUE(app->IsNightMode);
    }

    // The same tournament headless, each match in an app of its own.
    auto headless = Tournament::Create(fourCountries());
    for (const auto& [p, w] : watched) {
        ASSERT_FALSE(headless->NextPlays().empty());
        const TournamentPlay next = headless->NextPlays().front();
        EXPECT_EQ(next.seed, p.seed);
        // The watched code was made from LevelManager's own seed, so equality also proves that the
        // play's seed reached it.
        EXPECT_EQ(w.code, TournamentCode(p.seed));
        EXPECT_EQ(w.home, headless->EntrantName(p.home));
        EXPECT_EQ(w.away, headless->EntrantName(p.away));
        scenarios::MatchRequest r;
        r.mode = next.mode;
        r.seed = next.seed;
        r.time = next.time;
        r.goldenGoal = next.goldenGoal();
        auto alone = scenarios::playMatch(r);
        ASSERT_TRUE(alone);
        EXPECT_EQ(w.homeScore, alone->homeScore);
        EXPECT_EQ(w.awayScore, alone->awayScore);
        // Recording moves the headless tournament on, so its next play depends on the scores just
        // compared.
        ASSERT_TRUE(headless->Record(next, alone->homeScore, alone->awayScore));
    }
    EXPECT_EQ(scores, headless->Scores());
    EXPECT_EQ(champion, headless->Champion());
}

}  // namespace
}  // namespace decider
