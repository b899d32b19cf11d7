// The tournament command: its arguments, and a tournament played in worker processes is the one
// its seed gives, match for match, as the same matches played one by one in this process.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/tournament_command.h"
#include "game/core/LevelManager.h"
#include "game/core/Platform.h"
#include "game/data/DataManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/participants/NotifyParticipantAdd.h"
#include "game/ui/screens/NotifyToast.h"
#include "game/ui/screens/ParticipantInfo.h"
#include "game/ui/screens/PopupComplete.h"
#include "game/ui/screens/PopupOption.h"
#include "game/ui/screens/ScreenLoading.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/screens/ScreenTournament.h"
#include "scenarios/match/match.h"
#include "tests/game/support/TestFolder.h"

namespace {

// Builds what the parser would hand to the tournament command, with a fixed seed unless a test
// gives its own, so that draws repeat from run to run.
app::CommandLine commandLine(std::vector<std::string> rest, std::optional<std::uint64_t> seed = 0xABCD) {
    app::CommandLine cl;
    cl.command = "tournament";
    cl.rest = std::move(rest);
    cl.seed = seed;
    return cl;
}

// Loaded on first use and shared by the tests after that. If loading fails, the expectation
// records why and an empty catalogue is returned, so the reference stays valid and the calling
// test goes on to its own checks.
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
    // An empty says marks arguments that must be accepted; otherwise it is a part of the expected
    // message.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Most rows break one rule and keep the rest valid, so the message can be tied to that rule.
    // The row with 12 entrants in groups is the accepted neighbour of the one with 10: 12 is a
    // multiple of 4. In the "brazil" row the repeat is found despite its lower case, and reported
    // in the catalogue's spelling.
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
        // The value of the first option, such as "65" or the entrant list, names the row in a
        // failure.
        SCOPED_TRACE(c.args[1]);
        auto parsed = app::parseTournamentOptions(commandLine(c.args), catalogue());
        // Tests the first character: an empty text starts with its terminating zero. Such a row
        // stops here, so the command below is not run and no tournament is played for it.
        if (!*c.says) {
            EXPECT_TRUE(parsed) << parsed.error().message;
            continue;
        }
        ASSERT_FALSE(parsed);
        EXPECT_NE(parsed.error().message.find(c.says), std::string::npos) << parsed.error().message;
        // The message is printed as one line, so it must not hold a line break of its own.
        EXPECT_EQ(parsed.error().message.find('\n'), std::string::npos);
        testing::internal::CaptureStderr();
        // The same arguments go through the whole command, which has to turn the parser's error
        // into exit code 2 and a prefixed line on stderr.
        EXPECT_EQ(app::runTournamentCommand(commandLine(c.args)), 2);
        const std::string err = testing::internal::GetCapturedStderr();
        // rfind from position 0 can match only at the start, so this checks that the output begins
        // with the prefix.
        EXPECT_EQ(err.rfind("decider tournament: ", 0), 0u) << err;
    }
}

TEST(AppTournament, EntrantsAreTheCataloguesOrADrawOfThem) {
    // One country has a comma in its own name, so the list can't simply be cut at each comma:
    // "Virgin Islands" and "British" must come back as one entrant. The leading space, the missing
    // space before FRANCE and the mixed case must make no difference, and the result has the
    // catalogue's spelling in the order given.
    auto named = app::parseTournamentOptions(
        commandLine({"--entrants", " brazil, Virgin Islands, British,FRANCE,Germany", "--format", "knockout",
                     "--mode", "2"}),
        catalogue());
    ASSERT_TRUE(named) << named.error().message;
    EXPECT_EQ(named->settings.entrants,
              (std::vector<std::string>{"Brazil", "Virgin Islands, British", "France", "Germany"}));
    // Parses the same random draw with only the seed changed, so a difference between two results
    // can come from the seed alone.
    auto drawn = [](std::uint64_t seed) {
        return app::parseTournamentOptions(commandLine({"--random", "8", "--continent", "europe", "--format",
                                                        "league", "--mode", "mixed"},
                                                       seed),
                                           catalogue())
            ->settings.entrants;
    };
    EXPECT_EQ(drawn(5), drawn(5));
    EXPECT_NE(drawn(5), drawn(6));
    // The option says "europe" while the catalogue's key is "Europe", so the draw also shows that
    // the continent is matched without regard to case.
    const auto& europe = catalogue().continents.at("Europe");
    for (const std::string& name : drawn(5))
        EXPECT_NE(std::find(europe.begin(), europe.end(), name), europe.end());
}

TEST(AppTournament, WorkersPlayWhatTheSeedGivesMatchForMatch) {
    // Six entrants don't fill a bracket of eight, so the first round is not a full one; three
    // rounds are still needed, as checked at the end. The mixed mode and the short time bring in
    // different games and, where a match ends level, golden-goal periods.
    auto options = app::parseTournamentOptions(
        commandLine(
            {"--random", "6", "--format", "knockout", "--mode", "mixed", "--time", "8", "--jobs", "3"}, 0x77),
        catalogue());
    ASSERT_TRUE(options);
    auto inWorkers = decider::Tournament::Create(options->settings);
    ASSERT_TRUE(inWorkers);
    int played = 0;
    // The callback counts the matches as they are done. The count has to equal the plays recorded
    // in the tournament, so a match reported twice or not at all shows up here.
    ASSERT_TRUE(app::playTournaments({&*inWorkers}, 3, [&] { ++played; }));
    ASSERT_TRUE(inWorkers->Finished());
    EXPECT_EQ(played, inWorkers->PlaysDone());

    // The same tournament, each match played here in turn.
    auto here = decider::Tournament::Create(options->settings);
    // The list of next plays is asked for again after each recorded score, because a result can
    // open a later round or call for a golden-goal play. Only the first is taken each time, which
    // gives an order of play unlike that of the workers; the final JSON must not depend on it.
    while (!here->Finished()) {
        const decider::TournamentPlay p = here->NextPlays().front();
        // Mode, seed, time and golden goal are the whole of what is passed on about a play. The
        // match knows nothing of the tournament or its entrants, so these four must be enough to
        // give the same score in another process.
        scenarios::MatchRequest r;
        r.mode = p.mode;
        r.seed = p.seed;
        r.time = p.time;
        r.goldenGoal = p.goldenGoal();
        auto m = scenarios::playMatch(r);
        ASSERT_TRUE(m);
        ASSERT_TRUE(here->Record(p, m->homeScore, m->awayScore));
    }
    // And as the app plays them: batches in fresh worker processes of the program.
    auto fresh = decider::Tournament::Create(options->settings);
    // Each pass plays one batch and records it, then asks again, until the tournament has its
    // champion.
    while (!fresh->Finished()) {
        std::vector<decider::TournamentPlay> plays = fresh->NextPlays();
        // A batch call takes a single mode, time and golden-goal flag for all its seeds. The flag
        // is taken from the first play and plays that differ in it are dropped from this batch;
        // being unrecorded, they are still due on a later pass. Mode and time are also the first
        // play's.
        const bool golden = plays.front().goldenGoal();
        std::erase_if(plays, [golden](const decider::TournamentPlay& p) { return p.goldenGoal() != golden; });
        std::vector<std::uint64_t> seeds;
        for (const decider::TournamentPlay& p : plays) seeds.push_back(p.seed);
        int progress = 0;
        const auto scores = app::playMatchBatchWith(DECIDER_PROGRAM, plays.front().mode, plays.front().time,
                                                    golden, seeds, [&] { ++progress; });
        // Scores are matched to plays by index, so there must be one for each seed, in the order
        // of the seeds. A match that failed is an empty entry in its place, not a shorter list.
        ASSERT_EQ(scores.size(), plays.size());
        EXPECT_EQ(progress, static_cast<int>(plays.size()));
        for (std::size_t i = 0; i < plays.size(); ++i) {
            // A failed match is named by its code, by which it can be played again alone.
            ASSERT_TRUE(scores[i]) << decider::TournamentCode(plays[i].seed);
            ASSERT_TRUE(fresh->Record(plays[i], scores[i]->first, scores[i]->second));
        }
    }
    // The texts are parsed before they are compared, so spacing doesn't count but each value does.
    // Equality here covers the whole outcome, not just the champion.
    const auto a = nlohmann::json::parse(app::tournamentJson(*inWorkers));
    const auto b = nlohmann::json::parse(app::tournamentJson(*here));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, nlohmann::json::parse(app::tournamentJson(*fresh)));
    // The seed 0x77 is written as eight hexadecimal digits in two groups of four, padded with
    // zeros.
    EXPECT_EQ(a["code"], "0000-0077");
    EXPECT_EQ(a["rounds"].size(), 3u);
    EXPECT_TRUE(a["champion"].is_string());
    EXPECT_NE(app::tournamentText(*here).find("Champion: " + a["champion"].get<std::string>()),
              std::string::npos);
}

TEST(AppTournament, ChiSquareTailIsTheStandardOne) {
    // Known upper-tail values.
    EXPECT_NEAR(app::chiSquareP(3.841, 1), 0.05, 1e-3);
    // With 15 degrees of freedom the two points lie on either side of the distribution: a large
    // statistic leaves 0.01 above it, a small one 0.90. Mixing up the upper and lower tail would
    // swap them for 0.99 and 0.10.
    EXPECT_NEAR(app::chiSquareP(30.578, 15), 0.01, 1e-3);
    EXPECT_NEAR(app::chiSquareP(8.547, 15), 0.90, 1e-3);
    // A statistic of zero leaves the whole distribution above it, so the result is exactly 1.
    EXPECT_DOUBLE_EQ(app::chiSquareP(0, 15), 1.0);
}

namespace screen {

using decider::ScreenTournament;
using decider::UIManager;

// Scores that stand in for matches played elsewhere: a function of the seed, plenty of draws.
std::vector<std::optional<std::pair<int, int>>> fakeBatch(int, int, bool golden,
                                                          const std::vector<std::uint64_t>& seeds,
                                                          const std::function<void()>& progress) {
    // One score is added for each seed in the order given, since the caller pairs them with its
    // plays by index.
    std::vector<std::optional<std::pair<int, int>>> out;
    for (std::uint64_t s : seeds) {
        // For seed 0x2F, which is 47, the home score is 47 % 3 = 2 and the away score is (47 >> 4)
        // % 3 = 2, a draw. As a golden-goal period only the home value counts: 0 gives 1-0, 1
        // gives 0-1, and 2 gives 0-0, so a period can end undecided too.
        const int h = static_cast<int>(s % 3), a = static_cast<int>((s >> 4) % 3);
        out.emplace_back(golden ? std::make_pair(h == 0 ? 1 : 0, h == 1 ? 1 : 0) : std::make_pair(h, a));
        progress();
    }
    return out;
}

// Takes a newly opened session through loading and the menu to the tournament screen. Returns
// nullptr if the menu or the screen is not there, so callers check before use. The screen belongs
// to the session's world, and the pointer must not be used after the session ends.
ScreenTournament* openTournamentScreen(scenarios::MatchSession& session) {
    // Ticks for the longest loading time and half a second more, at 60 ticks a second, so the menu
    // is there whatever loading took.
    for (int i = 0; i < static_cast<int>((decider::ScreenLoading::kMaxDuration + 0.5) * 60); ++i)
        session.world().tick();
    // Set before the tournament screen is opened, so that simulations started there get the
    // made-up scores at once and no worker processes are started. It is set again for each session
    // opened through this function.
    decider::Platform::Get()->playMatchBatch = fakeBatch;
    auto* menu = UIManager::Instance()->GetExistScreen<decider::ScreenMenu>();
    if (!menu) return nullptr;
    menu->OnClickedTournamentButton();
    session.world().tick();
    return UIManager::Instance()->GetExistScreen<ScreenTournament>();
}

// Ticks until the result popup shows, for at most a minute of play; nullptr if it never does.
decider::PopupComplete* tickToResult(scenarios::MatchSession& session) {
    // 60 ticks a second for 60 seconds, 3600 in all, so a match that doesn't end fails the test
    // and doesn't hang it.
    for (int i = 0; i < 60 * 60; ++i) {
        session.world().tick();
        auto* result = UIManager::Instance()->GetExistPopup<decider::PopupComplete>();
        // A popup that has been shown once still exists when it is hidden. Without the second
        // check the result of the previous match would be taken for that of the one now playing.
        if (result && !result->IsHided()) return result;
    }
    return nullptr;
}

// From the menu: a set-up drawn as the command draws it, simulated to its champion, stored
// after every match and resumed when the app is opened again.
TEST(AppTournamentScreen, SetUpSimulateToTheChampionAndResumeAfterTheAppCloses) {
    // The sessions of this test use the same data folder one after another; what is stored there
    // is all that passes from one to the next.
    const auto folder = decider::testing::freshFolder("tournament-screen");
    scenarios::MatchRequest r;
    r.dataDir = folder;
    std::optional<int> champion;
    {
        // The session lives only in this block. It has to be gone before the next one opens the
        // same folder, which is how the test closes the app.
        auto session = scenarios::MatchSession::open(r);
        ASSERT_TRUE(session);
        ScreenTournament* screen = openTournamentScreen(*session);
        ASSERT_TRUE(screen);
        EXPECT_FALSE(screen->Road()) << "nothing stored yet: the set-up";
        screen->OnClickedFromButton();    // the first continent
        screen->OnClickedFormatButton();  // groups
        // The seed is passed in, so the draw can be set against the command's for the same seed.
        // Only the continent and the format were changed on the screen; the count of 16, the mixed
        // games and the time of 45 in the command's arguments stand for the set-up's starting
        // values.
        auto settings = screen->SetupSettings(0x5E7);
        ASSERT_TRUE(settings);
        auto command =
            app::parseTournamentOptions(commandLine({"--random", "16", "--continent", "Africa", "--format",
                                                     "groups", "--mode", "mixed", "--time", "45"},
                                                    0x5E7),
                                        catalogue());
        ASSERT_TRUE(command) << command.error().message;
        // Equal lists mean the same countries in the same order, so a seed gives the same draw on
        // the screen and on the command line.
        EXPECT_EQ(settings->entrants, command->settings.entrants);
        EXPECT_EQ(settings->format, decider::TournamentFormat::Groups);

        ASSERT_TRUE(screen->StartWith(*settings));
        // The screen takes a finished batch on its own ticks, however many came before.
        screen->Simulate(ScreenTournament::Scope::Next);
        // These ticks may come before or after the batch is done, as it runs apart from the ticks.
        // Nothing is checked until WaitForBatch has returned.
        for (int i = 0; i < 3; ++i) session->world().tick();
        screen->WaitForBatch();
        // Waiting ends with the scores ready but not yet entered; this tick is the one that
        // records them and ends the simulation.
        session->world().tick();
        EXPECT_FALSE(screen->Simulating());
        EXPECT_EQ(screen->Road()->Current().PlaysDone(), 1);
        screen->Simulate(ScreenTournament::Scope::Round);
        EXPECT_TRUE(screen->Simulating());
        screen->FinishSimulation();
        // Sixteen entrants make four groups of four, and a matchday has two matches in each, so
        // eight in all. One was played already by the Next step, so Round adds the seven that were
        // left and doesn't start another matchday.
        EXPECT_EQ(screen->Road()->Current().PlaysDone(), 8) << "one matchday of four groups";
        // The board shows the tables, their columns and the next match.
        ASSERT_TRUE(screen->Bracket());
        const std::vector<std::string> texts = screen->Bracket()->Texts();
        for (const char* want : {"Group A", "Group D", "GF", "Pts"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
        // Rounds count from zero, so 1 is the second matchday, reached once the eight matches of
        // the first are in.
        EXPECT_EQ(screen->Road()->Current().CurrentRound(), 1);

        // Plays the remaining matchdays and the knockout rounds, with golden-goal periods for
        // level matches, until there is a champion.
        screen->Simulate(ScreenTournament::Scope::All);
        screen->FinishSimulation();
        ASSERT_TRUE(screen->Road()->Current().Finished());
        // Read only after the tournament is known to be finished, as the optional is dereferenced
        // below.
        champion = screen->Road()->Current().Champion();
        ASSERT_TRUE(screen->gChampion.get() && screen->gChampion->activeSelf());
        EXPECT_EQ(screen->tmpChampion->text(), screen->Road()->Current().EntrantName(*champion));
        EXPECT_FALSE(screen->gConfetti->children().empty());
    }
    {
        // A finished tournament is not resumed: the set-up again.
        auto session = scenarios::MatchSession::open(r);
        ASSERT_TRUE(session);
        ScreenTournament* screen = openTournamentScreen(*session);
        ASSERT_TRUE(screen);
        EXPECT_FALSE(screen->Road());
        // One under way is: start one, simulate a match, "close the app".
        screen->OnClickedCountButton();  // 24
        auto settings = screen->SetupSettings(0xAB);
        ASSERT_TRUE(settings);
        ASSERT_TRUE(screen->StartWith(*settings));
        screen->Simulate(ScreenTournament::Scope::Next);
        screen->FinishSimulation();
        // One match is stored and the rest are open when the block ends and the session closes,
        // which is the state the next session has to pick up.
        EXPECT_EQ(screen->Road()->Current().PlaysDone(), 1);
    }
    {
        auto session = scenarios::MatchSession::open(r);
        ASSERT_TRUE(session);
        ScreenTournament* screen = openTournamentScreen(*session);
        // The road is there without StartWith having been called in this session, so it came from
        // the data folder.
        ASSERT_TRUE(screen && screen->Road());
        EXPECT_EQ(screen->Road()->Current().PlaysDone(), 1);
        EXPECT_EQ(screen->Road()->Current().Settings().entrants.size(), 24u);
        // Left for a new one, it is forgotten.
        screen->Abandon();
        EXPECT_FALSE(screen->Road());
    }
    // Opened once more, because an empty road right after Abandon shows only that the screen let
    // go of it. The stored copy must be gone as well, or it would come back here.
    auto session = scenarios::MatchSession::open(r);
    ASSERT_TRUE(session);
    ScreenTournament* screen = openTournamentScreen(*session);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->Road());
}

// Watched from the screen: the options popup without Edit, the result's play button plays the
// next match, its home button comes back to the tournament, and the user's two are untouched.
TEST(AppTournamentScreen, WatchingGoesTheMatchRoadAndComesBack) {
    scenarios::MatchRequest r;
    auto session = scenarios::MatchSession::open(r);
    ASSERT_TRUE(session);
    ScreenTournament* screen = openTournamentScreen(*session);
    ASSERT_TRUE(screen);
    // This is the live model, not a copy: a watched match puts its two entrants into the first two
    // participants, where the user's own names are kept.
    decider::UDModelApp* app = decider::DataManager::Instance()->UdmApp();
    // Copied as text now, since the slot is about to be overwritten and must hold this name again
    // at the end.
    const std::string user0 = app->Participants[0].Name;
    decider::TournamentSettings s;
    // The settings are filled in by hand, so entrants, game and seed are fixed and no draw is
    // made.
    s.entrants = {"Brazil", "Argentina", "France", "Germany"};
    s.game = 2;
    s.time = 5;
    s.seed = 0x11;
    ASSERT_TRUE(screen->StartWith(s));

    // Starts the match waiting in the options popup and ticks on to its result. It gives nullptr
    // if the popup is not showing, if an edit button is visible, or if no result appears in time,
    // so the caller's single check covers the three cases.
    auto toResult = [&]() -> decider::PopupComplete* {
        auto* options = UIManager::Instance()->GetExistPopup<decider::PopupOption>();
        if (!options || options->IsHided()) return nullptr;
        // Entrants of a tournament match are not the user's to change, so one visible edit button
        // is enough to fail.
        for (const auto& b : options->btnEditParticipants)
            if (b && b->object().activeSelf()) return nullptr;
        options->OnClickedPlayButton();
        return tickToResult(*session);
    };
    screen->OnClickedWatchButton();
    // Playing names the match being watched and must be set before its home and away entrants are
    // read below.
    ASSERT_TRUE(screen->Road()->Playing());
    EXPECT_EQ(app->Participants[0].Name,
              screen->Road()->Current().EntrantName(screen->Road()->Playing()->home));
    EXPECT_EQ(app->Participants[1].Name,
              screen->Road()->Current().EntrantName(screen->Road()->Playing()->away));
    decider::PopupComplete* result = toResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(screen->Road()->Current().PlaysDone(), 1);
    // Holds result by reference, so it reads the popup last assigned, not the one present when the
    // lambda was made.
    auto playLabel = [&] {
        return result->btnPlay->object().getComponentInChildren<eng::ui::Text>()->text();
    };
    EXPECT_EQ(playLabel(), decider::PopupComplete::kNextMatchLabel);
    result->OnClickedPlayButton();  // the next match
    // No tick is needed in between: the play button has already opened the options popup for the
    // next match, which toResult looks for first.
    result = toResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(screen->Road()->Current().PlaysDone(), 2);
    result->OnClickedHomeButton();
    // A few ticks let the change of screen finish before its state is read.
    for (int i = 0; i < 5; ++i) session->world().tick();
    auto* shown = UIManager::Instance()->GetExistScreen<ScreenTournament>();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->IsHided()) << "home on a tournament match comes back to the tournament";
    shown->OnClickedHomeButton();
    // Leaving the tournament screen, not leaving the match, is what ends tournament mode and gives
    // the user's participants back.
    EXPECT_FALSE(decider::LevelManager::Instance()->InTournament());
    EXPECT_EQ(app->Participants[0].Name, user0);
    // The user's own result plays again, as the template says.
    result->Show({});
    EXPECT_NE(playLabel(), decider::PopupComplete::kNextMatchLabel);
    EXPECT_NE(playLabel().find("Play again"), std::string::npos);
    // The note under a draw also has to return to the ordinary wording, with nothing left from the
    // tournament.
    EXPECT_EQ(result->tmpDrawNote->text(), "Honours even. Play again?");
}

// The result's play button says where it leads: the next match while one follows (a golden-goal
// period included), the champion after the last, and pressed there it shows the champion.
TEST(AppTournamentScreen, TheLastMatchsResultLeadsToTheChampion) {
    scenarios::MatchRequest r;
    auto session = scenarios::MatchSession::open(r);
    ASSERT_TRUE(session);
    ScreenTournament* screen = openTournamentScreen(*session);
    ASSERT_TRUE(screen);
    decider::TournamentSettings s;
    // Four entrants give two semi-finals and a final, so only one match is left to watch once the
    // semi-finals are recorded.
    s.entrants = {"Brazil", "Argentina", "France", "Germany"};
    s.game = 4;
    s.time = 3;
    s.seed = 0x2F;
    ASSERT_TRUE(screen->StartWith(s));
    // Both semi-finals won outright: the final is next.
    for (const decider::TournamentPlay& p : screen->Road()->Current().NextPlays())
        ASSERT_TRUE(screen->Road()->Saved().Record(p, 1, 0));
    // With both semi-finals recorded as 1-0, neither needs a golden goal and the final is the one
    // play due.
    ASSERT_EQ(screen->Road()->Current().NextPlays().size(), 1u);

    screen->OnClickedWatchButton();
    bool sawChampionLabel = false;
    // A level final is followed by a golden-goal period, which may end level too, so the number of
    // matches is not known. The loop ends at the first champion label; the limit of five keeps a
    // run of draws from going on without end.
    for (int match = 0; match < 5 && !sawChampionLabel; ++match) {
        auto* options = UIManager::Instance()->GetExistPopup<decider::PopupOption>();
        ASSERT_TRUE(options && !options->IsHided());
        options->OnClickedPlayButton();
        decider::PopupComplete* result = tickToResult(*session);
        ASSERT_TRUE(result);
        // Read before the button is pressed, while it still tells what this result led to; label
        // and note are both judged by it.
        const bool finished = screen->Road()->Current().Finished();
        EXPECT_EQ(
            result->btnPlay->object().getComponentInChildren<eng::ui::Text>()->text(),
            finished ? decider::PopupComplete::kChampionLabel : decider::PopupComplete::kNextMatchLabel);
        // Once finished, the press below leads to the champion and no options popup follows, so
        // the loop must not go round again.
        sawChampionLabel = finished;
        // A level knockout match says what settles it, never "play again"; a won one who goes on.
        const std::string note = result->tmpDrawNote->text();
        const std::string tail = finished ? " win the title" : " go through";
        // "evel" is found in both "Level" and "level", so the word may stand at the start of the
        // note or inside it. For a won match the note must end with the tail. Its length is
        // compared first, because the subtraction would wrap around for a note shorter than the
        // tail.
        if (result->Score_1 == result->Score_2)
            EXPECT_NE(note.find("evel"), std::string::npos) << note;
        else
            EXPECT_TRUE(note.size() > tail.size() &&
                        note.compare(note.size() - tail.size(), tail.size(), tail) == 0)
                << note;
        result->OnClickedPlayButton();
        // Gives the popups time to change before the next pass, or the checks after the loop, look
        // at them.
        for (int i = 0; i < 3; ++i) session->world().tick();
    }
    ASSERT_TRUE(sawChampionLabel);
    auto* shown = UIManager::Instance()->GetExistScreen<ScreenTournament>();
    ASSERT_TRUE(shown && !shown->IsHided());
    EXPECT_TRUE(shown->gChampion->activeSelf());
    EXPECT_FALSE(decider::LevelManager::Instance()->InTournament());
}

// The editor's grid picks the entrants one tap at a time, a typed name adds one more, a
// refusal is the toast's line, and Start plays exactly the picks in their order; the two
// stored participants are left as they were.
TEST(AppTournamentScreen, EntrantsPickedThroughTheEditorsGridStartInTheirOrder) {
    const auto folder = decider::testing::freshFolder("tournament-picks");
    scenarios::MatchRequest r;
    r.dataDir = folder;
    auto session = scenarios::MatchSession::open(r);
    ASSERT_TRUE(session);
    ScreenTournament* screen = openTournamentScreen(*session);
    ASSERT_TRUE(screen);
    decider::UDModelApp* app = decider::DataManager::Instance()->UdmApp();
    // A copy, taken before anything is picked, so later changes to the model can't alter what it
    // is compared with.
    const auto before = app->Participants;

    screen->OnClickedPickButton();
    // The grid's rows are read next, so the editor gets a few ticks to open and fill them.
    for (int i = 0; i < 3; ++i) session->world().tick();
    auto* editor = UIManager::Instance()->GetExistNotify<decider::NotifyParticipantAdd>();
    ASSERT_TRUE(editor && !editor->IsHided());
    std::vector<decider::ParticipantAddDetailItemView*> icons;
    // Rows can have empty places: items that are missing, inactive or without data are passed
    // over. What is left is in the order of the grid, row by row, and can be tapped.
    for (decider::ParticipantAddDetailRowItemView* row : editor->detailListController->ActiveRows())
        for (const auto& h : row->Items)
            if (h.get() && h->object().activeSelf() && h->Data()) icons.push_back(h.get());
    // Three icons are tapped and a fourth is kept as one that must stay unmarked.
    ASSERT_GE(icons.size(), 4u);
    // It says what it does: it picks, a typed name is added, and it is left when done.
    using Editor = decider::NotifyParticipantAdd;
    // A button without a "Label" child gives a text that matches none of the expected ones, so the
    // comparison fails and the test doesn't crash.
    auto label = [](const eng::Handle<eng::ui::Button>& b) {
        eng::Object* words = b->object().findChild("Label");
        return words ? words->getComponent<eng::ui::Text>()->text() : std::string("(no label)");
    };
    EXPECT_EQ(editor->tmpTitle->text(), Editor::kPickingTitle[0]);
    EXPECT_EQ(label(editor->btnApply), Editor::kPickingApply[0]);
    EXPECT_EQ(label(editor->btnBack), Editor::kPickingBack[0]);
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(editor->ifName->placeholder())->text(), Editor::kPickingHint[0]);
    for (decider::ParticipantAddDetailItemView* icon : icons)
        EXPECT_FALSE(icon->IsSelected()) << "the first slot's icon is not a pick";
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) {
        editor->OnClickDetailItem(icons[static_cast<std::size_t>(i)]);
        // The name is taken from the tapped icon itself, so the test doesn't depend on which
        // countries the grid shows first.
        expected.push_back(icons[static_cast<std::size_t>(i)]->Data()->Name);
    }
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(icons[i]->IsSelected(), i < 3) << "the picks are marked";
    // The random draw's count and continent stand aside while picks decide, and come back.
    EXPECT_FALSE(screen->btnCount->interactable());
    EXPECT_FALSE(screen->btnFrom->interactable());
    EXPECT_EQ(label(screen->btnCount), "3 picked");
    // Copied before the picks are cleared, so the same names can be put back in the same order.
    const auto picked = screen->Picks().Names();
    screen->ClearPicks();
    EXPECT_TRUE(screen->btnCount->interactable());
    EXPECT_EQ(label(screen->btnCount), "16 countries");
    // Picks can also be made without the editor; these calls restore the three so that the rest of
    // the test goes on from there.
    for (const std::string& name : picked) screen->PickEntrant(name);
    // A second tap on a picked icon is refused with a toast. It neither removes the pick nor adds
    // it twice, as the list checked further down shows.
    editor->OnClickDetailItem(icons[0]);
    auto* toast = UIManager::Instance()->GetExistNotify<decider::NotifyToast>();
    ASSERT_TRUE(toast && toast->tmpMsg);
    EXPECT_EQ(toast->tmpMsg->text(), expected[0] + " is already in the tournament");
    screen->OnClickedStartButton();
    EXPECT_FALSE(screen->Road()) << "three picks are too few, and no random draw instead";
    // With three picks Problem holds a text, and the status line must show that same text.
    EXPECT_EQ(screen->tmpStatus->text(), *screen->Picks().Problem());
    // The spaces around the typed name have to be dropped. The name is not a country, which the
    // command's entrant list would refuse but the editor accepts.
    editor->ifName->setText("  Lisbon Lions ");
    editor->OnClickedApplyButton();
    expected.push_back("Lisbon Lions");
    EXPECT_TRUE(editor->ifName->text().empty()) << "ready for the next name";
    EXPECT_EQ(screen->Picks().Names(), expected);
    EXPECT_EQ(screen->tmpStatus->text(), "4 entrants picked");
    editor->OnClickedBackButton();
    session->world().tick();
    // The set-up lists them as the grid drew them: each flag's icon and name, the typed name too.
    std::vector<std::string> listed;
    // Only children that carry a ParticipantInfo are entrants; others under the same object are
    // skipped. The order of the children is the order shown.
    for (eng::Object* chip : screen->tmpPicked->object().children())
        if (auto* view = chip->getComponent<decider::ParticipantInfo>()) {
            listed.push_back(view->Data().Name);
            ASSERT_TRUE(view->imgIcon && view->imgIcon->sprite()) << view->Data().Name;
        }
    EXPECT_EQ(listed, expected);

    screen->OnClickedStartButton();
    ASSERT_TRUE(screen->Road());
    // The entrants are the picks themselves, neither sorted nor drawn again.
    EXPECT_EQ(screen->Road()->Current().Settings().entrants, expected);
    // Picking goes through the editor used for the participants, so name, id and type of each are
    // checked to be as they were.
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(app->Participants[i].Name, before[i].Name);
        EXPECT_EQ(app->Participants[i].Id, before[i].Id);
        EXPECT_EQ(app->Participants[i].Type, before[i].Type);
    }
}

}  // namespace screen

}  // namespace
