// The tournament command: its arguments, and a tournament played in worker processes is the one
// its seed gives, match for match, as the same matches played one by one in this process.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/tournament_command.h"
#include "scenarios/match/match.h"

namespace {

app::CommandLine commandLine(std::vector<std::string> rest, std::optional<std::uint64_t> seed = 0xABCD) {
    app::CommandLine cl;
    cl.command = "tournament";
    cl.rest = std::move(rest);
    cl.seed = seed;
    return cl;
}

const app::EntrantCatalogue& catalogue() {
    static const app::EntrantCatalogue c = [] {
        auto loaded = app::loadEntrantCatalogue();
        EXPECT_TRUE(loaded) << loaded.error().message;
        return loaded ? *loaded : app::EntrantCatalogue{};
    }();
    return c;
}

TEST(AppTournament, BadInputIsOneClearLineAndExitTwo) {
    const std::string four = "Brazil,Argentina,France,Germany";
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"--entrants", "Brazil,Argentina,France", "--format", "knockout", "--mode", "1"},
         "4 to 64 entrants, not 3"},
        {{"--random", "65", "--format", "knockout", "--mode", "1"}, "4 to 64 entrants, not 65"},
        {{"--random", "12", "--format", "groups", "--mode", "1"}, ""},
        {{"--random", "10", "--format", "groups", "--mode", "1"}, "multiple of 4, not 10"},
        {{"--random", "9", "--format", "league", "--mode", "1"}, "3 to 8 entrants, not 9"},
        {{"--entrants", four + ",Narnia", "--format", "knockout", "--mode", "1"},
         "'Narnia' is not a country"},
        {{"--entrants", four + ",brazil", "--format", "knockout", "--mode", "1"},
         "'Brazil' is entered twice"},
        {{"--entrants", four + ",,Spain", "--format", "knockout", "--mode", "1"}, "an empty name"},
        {{"--entrants", four, "--format", "cup", "--mode", "1"}, "'cup' is not knockout, groups or league"},
        {{"--entrants", four, "--format", "league", "--mode", "7"}, "'7' is not a game 1 to 6 or mixed"},
        {{"--entrants", four, "--format", "league"}, "--mode is required"},
        {{"--entrants", four, "--random", "4", "--format", "league", "--mode", "1"}, "either --entrants"},
        {{"--random", "4", "--continent", "Atlantis", "--format", "league", "--mode", "1"},
         "is not one of Africa"},
        {{"--random", "50", "--continent", "Oceania", "--format", "knockout", "--mode", "1"},
         "countries asked for"},
        {{"--entrants", four, "--format", "knockout", "--mode", "mixed", "--time", "0"}, "--time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        auto parsed = app::parseTournamentOptions(commandLine(c.args), catalogue());
        if (!*c.says) {
            EXPECT_TRUE(parsed) << parsed.error().message;
            continue;
        }
        ASSERT_FALSE(parsed);
        EXPECT_NE(parsed.error().message.find(c.says), std::string::npos) << parsed.error().message;
        EXPECT_EQ(parsed.error().message.find('\n'), std::string::npos);
        testing::internal::CaptureStderr();
        EXPECT_EQ(app::runTournamentCommand(commandLine(c.args)), 2);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind("decider tournament: ", 0), 0u) << err;
    }
}

TEST(AppTournament, EntrantsAreTheCataloguesOrADrawOfThem) {
    auto named = app::parseTournamentOptions(
        commandLine({"--entrants", " brazil, Virgin Islands, British,FRANCE,Germany", "--format", "knockout",
                     "--mode", "2"}),
        catalogue());
    ASSERT_TRUE(named) << named.error().message;
    EXPECT_EQ(named->settings.entrants,
              (std::vector<std::string>{"Brazil", "Virgin Islands, British", "France", "Germany"}));
    auto drawn = [](std::uint64_t seed) {
        return app::parseTournamentOptions(commandLine({"--random", "8", "--continent", "europe", "--format",
                                                        "league", "--mode", "mixed"},
                                                       seed),
                                           catalogue())
            ->settings.entrants;
    };
    EXPECT_EQ(drawn(5), drawn(5));
    EXPECT_NE(drawn(5), drawn(6));
    const auto& europe = catalogue().continents.at("Europe");
    for (const std::string& name : drawn(5))
        EXPECT_NE(std::find(europe.begin(), europe.end(), name), europe.end());
}

TEST(AppTournament, WorkersPlayWhatTheSeedGivesMatchForMatch) {
    auto options = app::parseTournamentOptions(
        commandLine(
            {"--random", "6", "--format", "knockout", "--mode", "mixed", "--time", "8", "--jobs", "3"}, 0x77),
        catalogue());
    ASSERT_TRUE(options);
    auto inWorkers = decider::Tournament::Create(options->settings);
    ASSERT_TRUE(inWorkers);
    int played = 0;
    ASSERT_TRUE(app::playTournaments({&*inWorkers}, 3, [&] { ++played; }));
    ASSERT_TRUE(inWorkers->Finished());
    EXPECT_EQ(played, inWorkers->PlaysDone());

    // The same tournament, each match played here in turn.
    auto here = decider::Tournament::Create(options->settings);
    while (!here->Finished()) {
        const decider::TournamentPlay p = here->NextPlays().front();
        scenarios::MatchRequest r;
        r.mode = p.mode;
        r.seed = p.seed;
        r.time = p.time;
        r.goldenGoal = p.goldenGoal();
        auto m = scenarios::playMatch(r);
        ASSERT_TRUE(m);
        ASSERT_TRUE(here->Record(p, m->homeScore, m->awayScore));
    }
    const auto a = nlohmann::json::parse(app::tournamentJson(*inWorkers));
    const auto b = nlohmann::json::parse(app::tournamentJson(*here));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a["code"], "0000-0077");
    EXPECT_EQ(a["rounds"].size(), 3u);
    EXPECT_TRUE(a["champion"].is_string());
    EXPECT_NE(app::tournamentText(*here).find("Champion: " + a["champion"].get<std::string>()),
              std::string::npos);
}

TEST(AppTournament, ChiSquareTailIsTheStandardOne) {
    // Known upper-tail values.
    EXPECT_NEAR(app::chiSquareP(3.841, 1), 0.05, 1e-3);
    EXPECT_NEAR(app::chiSquareP(30.578, 15), 0.01, 1e-3);
    EXPECT_NEAR(app::chiSquareP(8.547, 15), 0.90, 1e-3);
    EXPECT_DOUBLE_EQ(app::chiSquareP(0, 15), 1.0);
}

}  // namespace
