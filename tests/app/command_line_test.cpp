/*
 * Tests argument parsing in its two stages. parseCommandLine takes out the command and the shared
 * options and leaves what it does not know in rest; the simulate, fairness and tour parsers then
 * turn that result into their own options. The helper line() runs the first stage for tests of the
 * second. Refusals are checked by a piece of their message, so the wording around that piece may
 * change freely.
 */
#include <gtest/gtest.h>

#include "boot/command_line.h"

TEST(AppCommandLine, ParsesCommandOptionsAndRest) {
    auto cl = app::parseCommandLine(
        {"simulate", "--mode", "1", "--seed", "7f3a-21C9", "--headless", "--data-dir", "/tmp/x"});
    ASSERT_TRUE(cl.ok());
    EXPECT_EQ(cl->command, "simulate");
    EXPECT_TRUE(cl->headless);
    // The code is read as hex digits with the dash left out, in either case.
    EXPECT_EQ(cl->seed, 0x7F3A21C9u);
    EXPECT_EQ(cl->dataDir, "/tmp/x");
    EXPECT_FALSE(cl->config.has_value());
    EXPECT_FALSE(cl->dev);
    // The first stage does not judge --mode; it passes the option and its value on, in order, for
    // the command's parser.
    EXPECT_EQ(cl->rest, (std::vector<std::string>{"--mode", "1"}));
    // --dev goes with every command, the window app's included.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--dev"},
                                                 {"simulate", "--dev", "--mode", "1"},
                                                 {"tour", "--out", "x", "--dev"}}) {
        // The three lists put the flag alone with no command, between a command and its options,
        // and at the very end.
        auto dev = app::parseCommandLine(args);
        ASSERT_TRUE(dev.ok()) << dev.error().message;
        EXPECT_TRUE(dev->dev) << args.front();
    }
}

TEST(AppCommandLine, RefusesBadValuesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The long seed has 17 hex digits, one more than 64 bits can hold, and the long tick count is
    // above the 64-bit limit of about 1.8e19. A sign or a leading space is refused as well, so
    // "+5" is not read as 5.
    for (const Case& c :
         {Case{{"--seed"}, "--seed needs"}, Case{{"--seed", "xyz"}, "not a match code"},
          Case{{"--seed", "11112222333344445"}, "not a match code"},
          Case{{"--ticks", "12a"}, "not a whole number"}, Case{{"--ticks", "-1"}, "from 1"},
          Case{{"--ticks", "0"}, "from 1"}, Case{{"--ticks", "+5"}, "from 1"},
          Case{{"--ticks", " 5"}, "from 1"}, Case{{"--ticks", "99999999999999999999"}, "from 1"},
          Case{{"--data-dir"}, "needs a folder"}, Case{{"--config"}, "needs a file"},
          Case{{"--config", ""}, "needs a file"}}) {
        auto cl = app::parseCommandLine(c.args);
        ASSERT_FALSE(cl.ok()) << c.args[0];
        EXPECT_NE(cl.error().message.find(c.says), std::string::npos) << cl.error().message;
    }
}

TEST(AppCommandLine, TicksAreWholeNumbersFromOne) {
    EXPECT_EQ(app::parseTickCount("1"), 1u);
    EXPECT_EQ(app::parseTickCount("120"), 120u);
    // Far beyond 32 bits, so this fails if the count is ever narrowed on its way.
    EXPECT_EQ(app::parseTickCount("1000000000000000000"), 1000000000000000000u);
    // Shared options are accepted with no command in front.
    auto cl = app::parseCommandLine({"--headless", "--ticks", "120"});
    ASSERT_TRUE(cl.ok());
    EXPECT_EQ(cl->ticks, 120u);
}

TEST(AppCommandLine, ArgumentErrorIsTheMessageAndAPointerToHelp) {
    // The command appears both after the program's name and in the help hint. With an empty
    // command both places close up, leaving no double space.
    EXPECT_EQ(app::usageError("simulate", "--mode is required"),
              "decider simulate: --mode is required\nsee 'decider simulate --help'\n");
    EXPECT_EQ(app::usageError("", "unknown command 'x'"),
              "decider: unknown command 'x'\nsee 'decider --help'\n");
}

#include "app/fairness_command.h"
#include "app/simulate_command.h"
#include "app/tour/tour_command.h"

namespace {

// Uses EXPECT because gtest's ASSERT macros return without a value and cannot be used in a
// function that returns one. After a failure it hands back an empty CommandLine, so the error is
// never dereferenced. Arguments that the first stage refuses cannot be tested through it.
app::CommandLine line(const std::vector<std::string>& args) {
    auto cl = app::parseCommandLine(args);
    EXPECT_TRUE(cl.ok());
    return cl.ok() ? *cl : app::CommandLine{};
}

TEST(AppCommandLine, SimulateOptions) {
    auto o = app::parseSimulateOptions(
        line({"simulate", "--mode", "1", "--night", "--seed", "7F3A-21C9", "--time", "30", "--home", "Japan",
              "--away", "Ada Lovelace", "--json", "--data-dir", "/tmp/d"}));
    ASSERT_TRUE(o.ok()) << o.error().message;
    EXPECT_EQ(o->request.mode, 1);
    EXPECT_TRUE(o->request.night);
    // Seed and data folder are taken by the first stage, so these checks also show that the
    // command's parser copies them into the request.
    EXPECT_EQ(o->request.seed, 0x7F3A21C9u);
    EXPECT_EQ(o->request.time, 30);
    EXPECT_EQ(o->request.home, "Japan");
    EXPECT_EQ(o->request.away, "Ada Lovelace");
    EXPECT_TRUE(o->json);
    EXPECT_EQ(o->request.dataDir, std::filesystem::path("/tmp/d"));

    auto plain = app::parseSimulateOptions(line({"simulate", "--mode", "1"}));
    ASSERT_TRUE(plain.ok());
    // No match time is filled in here, whereas fairness sets 45 seconds when none is given.
    EXPECT_FALSE(plain->request.time);
    EXPECT_FALSE(plain->request.dataDir) << "a temporary folder unless one is given";
    // A fresh seed is not known beforehand, so only its range is checked: 32 bits are eight hex
    // digits, two groups of four.
    EXPECT_LE(plain->request.seed, 0xFFFFFFFFu) << "a fresh seed is a two-group code";
}

TEST(AppCommandLine, FairnessOptions) {
    auto o = app::parseFairnessOptions(line({"fairness", "--mode", "1", "--night", "--matches", "50",
                                             "--time", "20", "--jobs", "3", "--json", "--png", "c.png"}));
    ASSERT_TRUE(o.ok()) << o.error().message;
    EXPECT_EQ(o->base.mode, 1);
    EXPECT_TRUE(o->base.night);
    EXPECT_EQ(o->matches, 50);
    EXPECT_EQ(o->base.time, 20);
    EXPECT_EQ(o->jobs, 3);
    EXPECT_TRUE(o->json);
    EXPECT_EQ(o->png, "c.png");

    auto plain = app::parseFairnessOptions(line({"fairness", "--mode", "1"}));
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain->matches, 2000);
    EXPECT_EQ(plain->base.time, 45);
    // Only the lower bound is fixed; the default number of jobs is left open.
    EXPECT_GE(plain->jobs, 1);
}

// Each command's bad options: refused with a reason that names the option.
TEST(AppCommandLine, CommandOptionsRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // A value can fail at different points: "x" is no number at all, while -1 is read as a number
    // and then refused as a mode. Rows with --data-dir get through the first stage, and the
    // command decides: fairness wants an existing folder, tour refuses the option. The row with
    // the missing folder relies on that path not existing on the machine.
    const Case cases[] = {
        {{"simulate"}, "--mode is required"},
        {{"simulate", "--mode"}, "--mode needs"},
        {{"simulate", "--mode", "x"}, "--mode: 'x' is not a whole number"},
        {{"simulate", "--mode", "0"}, "there is no mode 0 (modes are 1 to 6)"},
        {{"simulate", "--mode", "7"}, "there is no mode 7 (modes are 1 to 6)"},
        {{"simulate", "--mode", "-1"}, "there is no mode -1 (modes are 1 to 6)"},
        {{"fairness", "--mode", "0"}, "there is no mode 0 (modes are 1 to 6)"},
        {{"simulate", "--mode", "1", "--time", "0"}, "--time: '0' is not a whole number from 1 to 3600"},
        {{"simulate", "--mode", "1", "--time", "99999999999999999999"}, "--time: "},
        {{"simulate", "--mode", "1", "--home"}, "--home needs a name"},
        {{"simulate", "--mode", "1", "--away", ""}, "--away needs a name"},
        {{"simulate", "--mode", "1", "--shot-at", "-1"}, "--shot-at: '-1' is not a number of seconds"},
        {{"simulate", "--mode", "1", "--frobnicate"}, "unknown option '--frobnicate'"},
        {{"fairness"}, "--mode is required"},
        {{"fairness", "--mode", "1", "--matches", "0"}, "--matches: '0'"},
        {{"fairness", "--mode", "1", "--jobs", "2k"}, "--jobs: '2k'"},
        {{"fairness", "--mode", "1", "--png"}, "--png needs a file name"},
        {{"fairness", "--mode", "1", "--data-dir", "/nonexistent-decider-folder"}, "--data-dir: no folder"},
        {{"tour"}, "--out is required"},
        {{"tour", "--out"}, "--out needs a folder"},
        {{"tour", "--out", "d", "--size", "720by1280"}, "--size: '720by1280'"},
        {{"tour", "--out", "d", "--size", "10x10"}, "--size: '10x10'"},
        {{"tour", "--out", "d", "--data-dir", "/tmp/x"}, "--data-dir is not used by tour"},
    };
    for (const Case& c : cases) {
        const app::CommandLine cl = line(c.args);
        std::string message;
        // Whatever is neither simulate nor fairness goes to the tour parser, so rows for a further
        // command need a branch of their own.
        if (cl.command == "simulate") {
            auto o = app::parseSimulateOptions(cl);
            // This placeholder contains none of the expected pieces, so a row that is wrongly
            // accepted fails the search below and shows up as "got: (accepted)".
            message = o.ok() ? "(accepted)" : o.error().message;
        } else if (cl.command == "fairness") {
            auto o = app::parseFairnessOptions(cl);
            message = o.ok() ? "(accepted)" : o.error().message;
        } else {
            auto o = app::tour::parseTourOptions(cl);
            message = o.ok() ? "(accepted)" : o.error().message;
        }
        // EXPECT lets the loop go on, so one run reports every row that fails.
        EXPECT_NE(message.find(c.says), std::string::npos) << "got: " << message;
    }
}

}  // namespace
