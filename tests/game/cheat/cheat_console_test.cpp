// The developer console as a developer meets it: booted with --dev, opened from its floating
// button, searched, run with typed parameters, brought back by the hold area.
#include <gtest/gtest.h>

#include <algorithm>

#include "cheat/CheatTestApp.h"
#include "game/ads/SAdsManager.h"
#include "game/analytics/AnalyticManager.h"
#include "game/cheat/CheatActiveButton.h"
#include "game/cheat/CheatInputParaItem.h"
#include "game/cheat/CheatLogConsole.h"
#include "game/cheat/CheatToolButton.h"
#include "game/cheat/PopupCheatTool.h"
#include "game/cheat/SCheatTool.h"
#include "game/core/LevelManager.h"
#include "game/scenes/SceneController.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/NotifyCommon2Button.h"
#include "game/ui/screens/PopupComplete.h"
#include "game/ui/screens/PopupSetting.h"
#include "game/ui/screens/ScreenLoading.h"
#include "scenarios/match/match.h"

namespace decider {
namespace {

using testing::CheatTestApp;

// Common start of the paths inside the console window. The driver finds objects by their names
// joined with slashes, so renaming an object in that hierarchy breaks the tests that go through
// it.
const std::string kPanel = "CHEAT_BUTTON/PopupCheatTool/Column/Panel/";

// Boots a dev app for each test, waits out the loading screen, and offers helpers that work the
// console by clicks and typed text. The helpers with ASSERT return void, as gtest requires, and a
// failed ASSERT leaves only the helper: the failure is recorded, but the calling test goes on with
// its next line.
class Console : public ::testing::Test {
protected:
    Console() : t(true) { t.seconds(ScreenLoading::kMaxDuration + 0.5); }  // at the menu

    // Null as long as the window has not been created. Once created, it can still be found after
    // closing, which lets a test read the recent list of a closed window.
    PopupCheatTool* popup() {
        eng::Object* o = t.ui->find("CHEAT_BUTTON/PopupCheatTool");
        return o ? o->getComponent<PopupCheatTool>() : nullptr;
    }
    // Being found is not enough, since a closed window stays in the hierarchy; it also has to be
    // active together with its parents.
    bool open() {
        eng::Object* o = t.ui->find("CHEAT_BUTTON/PopupCheatTool");
        return o && o->activeInHierarchy();
    }
    void click(const std::string& path) {
        auto r = t.ui->click(path);
        ASSERT_TRUE(r.ok()) << r.error().message;
        // Gives the UI two ticks to act on the click before the next step looks at the result.
        t.tick(2);
    }
    void type(const std::string& path, const std::string& text) {
        auto r = t.ui->type(path, text);
        ASSERT_TRUE(r.ok()) << r.error().message;
        t.tick(2);
    }
    // Works from either state: the floating button is clicked only when the window is closed, so a
    // test can choose one command after another whether or not the last run closed it.
    void openConsole() {
        if (!open()) click("CHEAT_BUTTON/Button");
        ASSERT_TRUE(open());
    }
    // Opens the console, searches the command and chooses it.
    void choose(const std::string& name) {
        openConsole();
        click(kPanel + "BtnClear");
        type(kPanel + "Search", name);
        // The list entry carries the command's name, so the text that was searched for is also the
        // last part of its path.
        click(kPanel + "List/Content/" + name);
    }
    // Needs the window to exist, so call it after openConsole or choose; recent() has the same
    // condition.
    std::string message() { return popup()->lblMessage->text(); }
    // Counts a part as hidden when any parent is inactive, so "Detail/Message" is not shown while
    // "Detail" is closed.
    bool shown(const std::string& part) {
        eng::Object* o = t.ui->find(kPanel + part);
        return o && o->activeInHierarchy();
    }
    std::vector<std::string> recent() {
        std::vector<std::string> names;
        for (const CheatMethod& m : popup()->recentMethods) names.push_back(m.name);
        return names;
    }

    CheatTestApp t;
};

TEST(CheatBoot, OnlyADevBootHasTheConsole) {
    {
        // The block destroys the first app before the second one boots, so two apps never exist
        // side by side while the managers are reached through global Instance() calls.
        CheatTestApp normal(false);
        normal.seconds(1);
        EXPECT_EQ(normal.ui->find("CHEAT_BUTTON"), nullptr);
        EXPECT_EQ(normal.world().findObjectOfType<SCheatTool>(), nullptr);
        EXPECT_EQ(normal.world().findObjectOfType<CheatActiveButton>(), nullptr);
    }
    CheatTestApp dev(true);
    dev.seconds(1);
    EXPECT_NE(dev.world().findObjectOfType<SCheatTool>(), nullptr);
    EXPECT_TRUE(dev.ui->checkHittable("CHEAT_BUTTON/Button").ok()) << "the floating button is up at start";
    EXPECT_TRUE(dev.ui->checkHittable("CheatActiveArea/HoldArea").ok());
}

// The console draws nothing from the match's streams: the same code plays the same match.
TEST(CheatBoot, ADevBootPlaysTheSameMatch) {
    // Both runs use this one request and only dev changes between them, so a difference in the
    // goals can come only from the dev boot. Two empty goal lists would also be equal, hence the
    // last check.
    scenarios::MatchRequest request;
    request.mode = 5;
    request.seed = 0x7F3A21C9;
    request.time = 20;
    std::optional<scenarios::MatchResult> plain = scenarios::playMatch(request);
    request.dev = true;
    std::optional<scenarios::MatchResult> dev = scenarios::playMatch(request);
    ASSERT_TRUE(plain && dev);
    EXPECT_EQ(plain->goals, dev->goals);
    EXPECT_FALSE(plain->goals.empty()) << "a match with goals to compare";
}

TEST_F(Console, SearchingFpsListsTheFiveFrameRateCommandsWhateverTheBlanks) {
    openConsole();
    // Read before anything is searched; it is the reference for the cleared list further down.
    const std::vector<std::string> all = popup()->ListedMethods();
    EXPECT_EQ(all.size(), SCheatTool::Instance()->GetMethods().size());
    EXPECT_EQ(all.front(), "HideCheatButton");
    const std::vector<std::string> fps{"SettingFps", "ChangeFps30", "ChangeFps60", "ShowLumenFPSDisplay",
                                       "HideLumenFPSDisplay"};
    // Blanks around the text are ignored and so is case: "fps" has to find both ChangeFps30 and
    // ShowLumenFPSDisplay, and "FPS" has to find SettingFps.
    for (const char* search : {"fps", "  fps  ", "FPS"}) {
        SCOPED_TRACE(search);
        click(kPanel + "BtnClear");
        type(kPanel + "Search", search);
        EXPECT_EQ(popup()->ListedMethods(), fps);
    }
    click(kPanel + "BtnClear");
    EXPECT_EQ(popup()->ListedMethods(), all) << "cleared: every command again, in order";
    // Checks the same five from the other side, over every command. For ChangeFps30 both sides are
    // false: the name holds "Fps", and it is in the list. A new command with Fps in its name would
    // give false and true, and fail here.
    for (const CheatMethod& m : SCheatTool::Instance()->GetMethods())
        EXPECT_EQ(m.name.find("Fps") == std::string::npos && m.name.find("FPS") == std::string::npos,
                  std::find(fps.begin(), fps.end(), m.name) == fps.end())
            << m.name << ": only the classic commands carry fps in their names";
}

TEST_F(Console, TheSignatureReadsAsTheMethodIsDeclared) {
    choose("ExampleMethodA");
    EXPECT_TRUE(shown("Detail"));
    EXPECT_EQ(popup()->lblDetail->text(),
              "void ExampleMethodA (string para1, int para2, float para3, string para4)");
    std::vector<std::string> inputs;
    // Input rows are named after the parameter's type, not its name, so this command has two rows
    // called "string". A path such as Params/int points to one row only when the command has a
    // single int. Inactive rows are skipped.
    for (eng::Object* c : t.ui->find(kPanel + "Detail/Inputs/Params")->children())
        if (c->activeSelf()) inputs.push_back(c->name());
    EXPECT_EQ(inputs, (std::vector<std::string>{"string", "int", "float", "string"})) << "in parameter order";
}

TEST_F(Console, RunResultsDecideWhetherTheWindowCloses) {
    choose("ExampleMethodB");
    type(kPanel + "Detail/Inputs/Params/string", "a");
    type(kPanel + "Detail/Inputs/Params/int", "1");
    type(kPanel + "Detail/Inputs/Params/float", "0.5");
    click(kPanel + "Detail/Inputs/BtnRun");
    EXPECT_FALSE(open()) << "true closes the window";
    // The log console, opened afterwards, shows what the command logged.
    SCheatTool::Instance()->ShowDebugButton();
    t.tick(2);
    auto* log = t.world().findObjectOfType<CheatLogConsole>();
    ASSERT_NE(log, nullptr);
    ASSERT_FALSE(log->Lines().empty());
    EXPECT_EQ(log->Lines().back(), "[Tessarin] ExampleMethodB a + para2:  1 : 0.5") << "without its mark-up";

    // The last run closed the window, so choose opens it again here.
    choose("ExampleMethodC");
    type(kPanel + "Detail/Inputs/Params/string", "a");
    type(kPanel + "Detail/Inputs/Params/int", "1");
    type(kPanel + "Detail/Inputs/Params/float", "0.5");
    click(kPanel + "Detail/Inputs/BtnRun");
    EXPECT_TRUE(open()) << "false leaves it open";
    EXPECT_TRUE(shown("Detail"));

    // This command returns text, which is a third outcome: the window stays open and the message
    // takes the place of the inputs in the detail panel.
    choose("ShowCurrentFrameRate");
    click(kPanel + "Detail/Inputs/BtnRun");
    EXPECT_TRUE(open());
    EXPECT_TRUE(shown("Detail/Message"));
    EXPECT_FALSE(shown("Detail/Inputs"));
    EXPECT_EQ(message(), "Vertical sync count: 0\nTarget frame rate: 60");

    // Escape acts as Back here.
    t.ui->pressKey(SDLK_ESCAPE);
    t.tick(2);
    EXPECT_FALSE(open()) << "Back closes the window";
    openConsole();
    EXPECT_FALSE(shown("Detail")) << "and the detail panel with it";
    click(kPanel + "BtnQuit");
    EXPECT_FALSE(open());
    EXPECT_STREQ(UIManager::Instance()->CurScreen()->typeName(), "ScreenMenu");
    EXPECT_EQ(UIManager::Instance()->GetExistNotify<NotifyCommon2Button>(), nullptr)
        << "and only the window: the menu did not ask to quit";

    // No return value is treated like true. So true and nothing close the window, while false and
    // a text leave it open.
    choose("ChangeFps30");
    click(kPanel + "Detail/Inputs/BtnRun");
    EXPECT_FALSE(open()) << "a command that returns nothing closes it";
    EXPECT_EQ(t.world().clock().targetFrameRate(), 30);
    openConsole();
    EXPECT_FALSE(shown("Detail")) << "and its detail went with it";
    // The search text is emptied as well, so the console opens afresh after a run that closed it.
    EXPECT_EQ(popup()->ifMethod->text(), "");
}

// What a person can type into the number fields (they take digits, a minus and a point):
// each bad one is named under the inputs, nothing runs, and the command stays chosen.
TEST_F(Console, UnreadableParametersAreNamedAndNothingRuns) {
    // An empty integer or decimal means that the field is not typed into at all; says is the text
    // expected in the error label.
    struct Case {
        const char* integer;
        const char* decimal;
        const char* says;
    };
    // Each case spoils one field and keeps the other valid, so the message can come only from the
    // spoiled one. 99999999999 is made of digits but does not fit a 32-bit int, whose largest
    // value is 2147483647, so it is reported as out of range and not as unreadable.
    const Case cases[] = {
        {"", "0.5", "para2: needs a whole number"},
        {"-", "0.5", "para2: '-' is not a whole number"},
        {"99999999999", "0.5", "para2: '99999999999' is out of range"},
        {"3", "", "para3: needs a number"},
        {"3", ".", "para3: '.' is not a number"},
        {"3", "-.", "para3: '-.' is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // Choosing the command again empties its fields. The fourth case depends on that: it types
        // no decimal and expects "needs a number", although the case before it typed 0.5.
        choose("ExampleMethodB");
        type(kPanel + "Detail/Inputs/Params/string", "a");
        if (*c.integer) type(kPanel + "Detail/Inputs/Params/int", c.integer);
        if (*c.decimal) type(kPanel + "Detail/Inputs/Params/float", c.decimal);
        click(kPanel + "Detail/Inputs/BtnRun");
        EXPECT_TRUE(open());
        ASSERT_TRUE(shown("Detail/Inputs/Error"));
        // Looks for the expected text anywhere in the label, so other text around it does not
        // matter.
        EXPECT_NE(popup()->lblError->text().find(c.says), std::string::npos) << popup()->lblError->text();
        EXPECT_TRUE(popup()->curMethod.has_value()) << "still chosen, to be mended and run";
        EXPECT_TRUE(recent().empty()) << "nothing ran";
    }
    // Mended, it runs.
    type(kPanel + "Detail/Inputs/Params/float", "0.5");
    // Only the decimal was typed again. The "a" and the 3 of the last case are still in their
    // fields, because a refused run leaves the inputs as they were.
    click(kPanel + "Detail/Inputs/BtnRun");
    EXPECT_FALSE(open());
    // One entry after six refused runs and one good one: a command joins the recent list only when
    // it really runs.
    EXPECT_EQ(recent(), std::vector<std::string>{"ExampleMethodB"});
}

TEST_F(Console, TheRecentListKeepsTheLastFourInFirstRunOrder) {
    // Five commands go into a list of four, so the first one, ShowCurrentFrameRate, has to drop
    // out.
    for (const char* name : {"ShowCurrentFrameRate", "ShowLanguageSystem", "ShowReminderPlan",
                             "ShowConfiguration", "ShowAnalyticsEvents"}) {
        choose(name);
        click(kPanel + "Detail/Inputs/BtnRun");
    }
    const std::vector<std::string> four{"ShowLanguageSystem", "ShowReminderPlan", "ShowConfiguration",
                                        "ShowAnalyticsEvents"};
    EXPECT_EQ(recent(), four);
    // It stands second in the list. If a repeated run moved a command to the end, the order would
    // change and the comparison would fail.
    choose("ShowReminderPlan");
    click(kPanel + "Detail/Inputs/BtnRun");
    EXPECT_EQ(recent(), four) << "a command already there does not move";
    for (int i = 0; i < 4; ++i) {
        eng::Object* b = t.ui->find(kPanel + "Recent/Recent" + std::to_string(i));
        ASSERT_TRUE(b && b->activeSelf());
        EXPECT_EQ(b->getComponentInChildren<eng::ui::Text>()->text(), four[static_cast<std::size_t>(i)]);
    }
    // The buttons count from 0, so Recent2 is the third entry of four, ShowConfiguration.
    click(kPanel + "Recent/Recent2");
    EXPECT_EQ(popup()->lblName->text(), "ShowConfiguration") << "a quick button shows its command";
}

TEST_F(Console, TheHoldAreaBringsTheButtonBackAfterThreeSecondsOfGameTime) {
    // A button that is gone and a button that is inactive both count as not up.
    auto buttonUp = [] {
        eng::Object* b = SCheatTool::Instance()->BtnCheat.get();
        return b && b->activeInHierarchy();
    };
    choose("HideCheatButton");
    click(kPanel + "Detail/Inputs/BtnRun");
    EXPECT_FALSE(buttonUp());
    // Presses, lets the given number of ticks pass and releases; the extra tick lets the release
    // be noticed before the next hold begins.
    auto hold = [&](int ticks) {
        ASSERT_TRUE(t.ui->press("CheatActiveArea/HoldArea").ok());
        t.tick(ticks);
        t.ui->release();
        t.tick(1);
    };
    // 120 ticks are 2 s at 60 ticks a second. Two holds make 4 s, more than the 3 s needed, so the
    // button would come back if the time were not reset on release.
    hold(120);
    hold(120);
    EXPECT_FALSE(buttonUp()) << "two short holds do not add up";
    t.world().clock().setTimeScale(0);
    // 600 ticks would be 10 s, far beyond the limit, but with a time scale of 0 no game time
    // passes.
    hold(600);
    EXPECT_FALSE(buttonUp()) << "paused: game time stands still";
    t.world().clock().setTimeScale(1);
    ASSERT_TRUE(t.ui->press("CheatActiveArea/HoldArea").ok());
    // Stops two ticks short of the limit: 3 * 60 - 2 = 178 ticks are not enough, and the two that
    // follow complete the 180.
    t.tick(static_cast<int>(CheatActiveButton::TIME_TO_ACTIVE * 60) - 2);
    EXPECT_FALSE(buttonUp());
    t.tick(2);
    EXPECT_TRUE(buttonUp()) << "3 s held";
    t.ui->release();
    t.seconds(0.5);
    EXPECT_TRUE(t.ui->checkHittable("CHEAT_BUTTON/Button").ok());
}

TEST_F(Console, TheButtonDraggedRestsAgainstTheNearestEdge) {
    auto* button = t.ui->find("CHEAT_BUTTON/Button")->getComponent<CheatToolButton>();
    // 900 across is more than the 540 the screen is wide, which makes the right edge the nearest
    // one.
    ASSERT_TRUE(t.ui->drag("CHEAT_BUTTON/Button", {900, -300}, 10).ok());
    EXPECT_FALSE(open()) << "a drag does not open the window";
    // Leaves time for the button to slide to the edge; its position is read only once it has
    // stopped snapping.
    t.seconds(0.3);
    EXPECT_FALSE(button->IsSnapping());
    const eng::Vec2 at = button->ScreenPosition();
    // The position is the button's centre, so at rest it lies half a button's width inside the
    // edge. The 540 is the default screen width of CheatTestApp and has to change with it.
    EXPECT_FLOAT_EQ(at.x, 540 - button->halfSize.x) << "against the right edge";
    EXPECT_GT(at.y, button->halfSize.y);
}

TEST_F(Console, OurCommandsActOnTheMatchOrSayWhyNot) {
    // The app is still at the menu, so the command refuses, gives its reason as a message and
    // leaves the window open.
    choose("AddGoal");
    click(kPanel + "Detail/Inputs/BtnRun");
    EXPECT_TRUE(open());
    EXPECT_NE(message().find("no match is being played"), std::string::npos) << message();

    choose("ShowElement");
    // The field starts with a default value, which the last ShowElement run below uses untouched;
    // here the text is replaced directly on the input.
    popup()->containerParas->findChild("string")->getComponent<CheatInputParaItem>()->ifPara->setText(
        "PopupNothing");
    click(kPanel + "Detail/Inputs/BtnRun");
    EXPECT_NE(message().find("there is no Prefabs/UI/Popup/PopupNothing"), std::string::npos) << message();

    choose("ShowElement");
    popup()->containerParas->findChild("string")->getComponent<CheatInputParaItem>()->ifPara->setText(
        "PopupSetting");
    click(kPanel + "Detail/Inputs/BtnRun");
    EXPECT_FALSE(open());
    auto* settings = UIManager::Instance()->GetExistPopup<PopupSetting>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->IsHided());
    choose("ShowElement");  // its default: the menu, already up
    click(kPanel + "Detail/Inputs/BtnRun");
    EXPECT_FALSE(open());
    EXPECT_STREQ(UIManager::Instance()->CurScreen()->typeName(), "ScreenMenu");

    LevelManager* level = LevelManager::Instance();
    // AddGoal needs a match in play, so one is set up by hand. The id is set before NewMatch, and
    // ReadyMatch comes after it.
    level->MatchId = 1;
    level->NewMatch();
    level->ReadyMatch();
    t.seconds(5);  // the countdown
    choose("AddGoal");
    click(kPanel + "Detail/Inputs/Params/CheatSlot");  // the drop-down opens
    // The open list is found at the top of the hierarchy, not under the console panel, so kPanel
    // is not used. Items count from 0: Item 1 is the second slot, the away side.
    click("Dropdown List/Viewport/Content/Item 1");
    click(kPanel + "Detail/Inputs/BtnRun");
    EXPECT_FALSE(open());
    MatchInfo* board = SceneController::Instance()->CurScene()->matchInfo.get();
    EXPECT_EQ(board->Score_2(), 1) << "a goal for the away slot";
    choose("AddGoal");
    click(kPanel + "Detail/Inputs/Params/CheatSlot");
    click("Dropdown List/Viewport/Content/Item 1");
    // Turns on the own-goal parameter. The same away slot now scores for the other side: the board
    // goes from 0:1 to 1:1.
    click(kPanel + "Detail/Inputs/Params/bool/Toggle");
    click(kPanel + "Detail/Inputs/BtnRun");
    EXPECT_EQ(board->Score_1(), 1) << "the away slot's own goal counts for home";
    EXPECT_EQ(board->Score_2(), 1);

    choose("EndMatchNow");
    click(kPanel + "Detail/Inputs/BtnRun");
    t.seconds(1);
    auto* result = UIManager::Instance()->GetExistPopup<PopupComplete>();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->IsHided()) << "the match ended with its result";
}

}  // namespace
}  // namespace decider

namespace decider {
namespace {

// Our commands called as the console calls them, for what they answer.
TEST(CheatCommands, ReportsAndSettingsSayWhatTheyDid) {
    CheatTestApp t(true);
    t.seconds(1);
    SCheatTool* tool = SCheatTool::Instance();

    // The packaged configuration keeps the in-house extras off, and the answers say so.
    EXPECT_NE(tool->ShowReminderPlan().find("Reminders are off"), std::string::npos);
    // This command answers with a result object whose failure text holds the reason, while the
    // reports around it return plain text.
    EXPECT_NE(tool->ShowCrossPromotion().failure.find("Cross-promotion is off"), std::string::npos);
    EXPECT_NE(tool->ShowConfiguration().find("Ads off"), std::string::npos) << tool->ShowConfiguration();
    // 0 lies just below the accepted range, so the answer names the limits in place of listing
    // events.
    EXPECT_NE(tool->ShowAnalyticsEvents(0).find("count: from 1 to 200"), std::string::npos);
    AnalyticManager::Instance()->Record("console_check");
    // The event was recorded as "console_check" and is listed with "m_" in front, so the prefix is
    // checked too.
    EXPECT_NE(tool->ShowAnalyticsEvents(5).find("m_console_check"), std::string::npos)
        << "the event just recorded is in the store";

    // A lone blank counts as no id. Comparing with 0 asks that the answer begin with this text,
    // which is stricter than the npos checks around it.
    EXPECT_EQ(tool->ReadScores(" ").find("leaderboard: needs an id"), 0u);
    const std::string reported = tool->ReportScore("best", 120);
    EXPECT_NE(reported.find("Reported 120"), std::string::npos) << reported;
    // Lower than the 120 already reported, so reading the board must still give 120.
    tool->ReportScore("best", 80);
    const std::string read = tool->ReadScores("best");
    EXPECT_NE(read.find("has 120"), std::string::npos) << "the best score is kept: " << read;
    EXPECT_NE(read.find("1. "), std::string::npos) << read;

    struct SeedCase {
        const char* code;
        bool ok;
    };
    // The dash, blanks at the ends and small letters are accepted. Refused are an empty code, one
    // with G, which is not a hexadecimal digit, and one of 17 digits, where 16 already fill 64
    // bits.
    for (const SeedCase& c : {SeedCase{"7F3A-21C9", true}, SeedCase{" 7f3a21c9 ", true}, SeedCase{"", false},
                              SeedCase{"7F3G", false}, SeedCase{"11112222333344445", false}}) {
        EXPECT_EQ(tool->SetMatchSeed(c.code).ok(), c.ok) << c.code;
    }
    // Set again after the loop, so the expected seed does not rest on what the refused codes left
    // behind. It has to come before NewMatch, because the seed applies to the next match.
    tool->SetMatchSeed("7F3A-21C9");
    LevelManager::Instance()->MatchId = 1;
    LevelManager::Instance()->NewMatch();
    EXPECT_EQ(LevelManager::Instance()->MatchSeed(), 0x7F3A21C9u) << "the next match plays that code";

    // One value below zero and one above the largest scale; both ends of the range are checked.
    for (float bad : {-0.5f, SCheatTool::kMaxTimeScale + 1})
        EXPECT_FALSE(tool->SetTimeScale(bad).ok()) << bad;
    EXPECT_TRUE(tool->SetTimeScale(0.25f).ok());
    EXPECT_FLOAT_EQ(t.world().clock().timeScale(), 0.25f);

    const std::size_t all = tool->GetMethods().size();
    // The exclusion list is consulted when the methods are asked for, so a name added now takes
    // effect on the next GetMethods call.
    tool->excludeMethods.push_back("DoSomeThing");
    const std::vector<CheatMethod> offered = tool->GetMethods();
    EXPECT_EQ(offered.size(), all - 1);
    for (const CheatMethod& m : offered)
        EXPECT_NE(m.name, "DoSomeThing") << "an excluded name is never offered";
}

// The network commands reach the simulated networks when advertising is on, and say why not
// when it is off.
TEST(CheatCommands, NetworkCommandsSetTheSimulatedNetworksOrSayAdvertisingIsOff) {
    {
        // Booted with the packaged configuration, in which advertising is off. The block ends this
        // app before the next one starts.
        CheatTestApp off(true);
        off.seconds(1);
        SCheatTool* tool = SCheatTool::Instance();
        EXPECT_NE(tool->SetAdNetwork(CheatNetwork::AdMob, 0, 0, AdFailure::None).failure.find("off"),
                  std::string::npos);
        EXPECT_FALSE(tool->AskAdsConsentAgain().ok());
    }
    // The screen size repeats the default only because the configuration file is the argument
    // after it. That file turns advertising on.
    CheatTestApp on(
        true, {540, 960},
        (std::filesystem::path(DECIDER_SOURCE_RESOURCES) / "Tessarin/Files/config_ads_fixture.json")
            .string());
    on.seconds(1);
    SCheatTool* tool = SCheatTool::Instance();
    // Three values that all differ from the ones passed to AdMob above; they are read back from
    // the network object itself, to show that the command reached it.
    EXPECT_TRUE(tool->SetAdNetwork(CheatNetwork::Vireo, 25, 2.0f, AdFailure::FailLoad).ok());
    const SimAdSettings& vireo = SAdsManager::Instance()->Network("vireo")->Settings();
    EXPECT_EQ(vireo.FillRate, 25);
    EXPECT_FLOAT_EQ(vireo.Latency, 2.0f);
    EXPECT_EQ(vireo.Failure, AdFailure::FailLoad);
    EXPECT_EQ(SAdsManager::Instance()->Network("admob")->Settings().FillRate, 100)
        << "the other network is left alone";
    // 101 is just past a full fill rate of 100, and a latency cannot be negative. In each call the
    // other values are ordinary, so only the bad one can be the cause.
    EXPECT_FALSE(tool->SetAdNetwork(CheatNetwork::AdMob, 101, 0, AdFailure::None).ok());
    EXPECT_FALSE(tool->SetAdNetwork(CheatNetwork::AdMob, 50, -1, AdFailure::None).ok());
    // The same call was refused in the first block; the configuration makes the difference.
    EXPECT_TRUE(tool->AskAdsConsentAgain().ok());
}

}  // namespace
}  // namespace decider
