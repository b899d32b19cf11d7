// Match workers as fresh processes of the program: the same matches as forked ones, nothing of
// the caller's open in them, their faults named as the forked ones' are, and the hidden command
// that serves them refusing anything but a plan.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenarios/match/match.h"
#include "tests/app/folder_snapshot.h"
#include "tests/game/support/TestFolder.h"

namespace {

using Results = std::map<int, std::optional<scenarios::MatchResult>>;

// Plays whole plans through scenarios::playInWorkers and checks what comes back, with real program
// processes, forked workers and shell scripts posing as the program. Most tests fill a WorkerPlan,
// where leaving program unset means forked workers and setting it means fresh processes, then
// compare the results by match index and the faults by their text. The last test skips the plan
// runner and drives the match-worker command through a shell, with files as its standard streams.
// Scripts, captured streams and data folders live in a folder made for the test or case.
Results play(const scenarios::WorkerPlan& plan, std::vector<std::string>* faults = nullptr) {
    Results out;
    scenarios::playInWorkers(
        plan, [&](int i, const std::optional<scenarios::MatchResult>& m) { out[i] = m; }, faults);
    return out;
}

// A file that can't be opened reads as an empty string, so a missing output shows up as a failed
// comparison in the caller.
std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A stand-in for the program: a shell script that is started as `script match-worker`.
std::filesystem::path script(const std::filesystem::path& folder, const std::string& body) {
    const auto file = folder / "worker.sh";
    // The temporary stream closes at the end of this statement. That matters because Linux refuses
    // to execute a file that is still open for writing.
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file;
}

using decider::testing::snapshot;

// The same matches either way; a data folder given is only read, by fresh workers too.
TEST(MatchWorkers, FreshWorkersPlayWhatForkedOnesDo) {
    const auto data = decider::testing::freshFolder("fresh-data");
    scenarios::MatchRequest used;
    used.time = 5;
    used.dataDir = data;
    ASSERT_TRUE(scenarios::playMatch(used));  // a used folder, as a person's would be
    // Taken after the first match, so the files that match creates belong to the baseline and only
    // later writes count as changes.
    const auto before = snapshot(data);
    struct Case {
        int mode;
        bool night, goldenGoal, dataDir;
    };
    // Between them the two cases give every field both of its values: either mode, night on and
    // off, golden goal off and on, with and without a data folder.
    for (const Case& c : {Case{1, true, false, true}, Case{2, false, true, false}}) {
        scenarios::WorkerPlan plan;
        if (c.dataDir) plan.base.dataDir = data;
        plan.base.mode = c.mode;
        plan.base.night = c.night;
        plan.base.goldenGoal = c.goldenGoal;
        plan.base.time = 8;
        plan.matches = 5;
        plan.jobs = 2;
        // These seeds need all 64 bits, so one cut short or rounded on its way to a fresh worker
        // would differ. For i = 1 the product wraps, which is well defined for unsigned numbers,
        // to 0x3C6EF372FE94F82A.
        plan.seedOf = [](int i) { return 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(i + 1); };
        const Results forked = play(plan);
        // The same plan is played again; from here on it starts new processes instead of forking.
        plan.program = DECIDER_PROGRAM;
        plan.niceness = 10;
        std::vector<std::string> faults;
        const Results fresh = play(plan, &faults);
        // The message is evaluated only when the check fails, so front() isn't called on an empty
        // list.
        EXPECT_TRUE(faults.empty()) << faults.front();
        ASSERT_EQ(fresh.size(), 5u);
        ASSERT_EQ(forked.size(), 5u);
        for (const auto& [i, m] : fresh) {
            ASSERT_TRUE(m && forked.at(i)) << "mode " << c.mode << " match " << i;
            const scenarios::MatchResult& f = *forked.at(i);
            // Checked against the plan as well as the forked result, since both kinds of worker
            // could be wrong in the same way.
            EXPECT_EQ(m->seed, plan.seedOf(i));
            EXPECT_EQ(m->seed, f.seed);
            EXPECT_EQ(m->stateHash, f.stateHash) << "mode " << c.mode << " match " << i;
            EXPECT_EQ(std::pair(m->homeScore, m->awayScore), std::pair(f.homeScore, f.awayScore));
            EXPECT_EQ(m->goals, f.goals);
            EXPECT_EQ(m->ticks, f.ticks);
            EXPECT_EQ(m->night, c.night);
        }
    }
    EXPECT_EQ(snapshot(data), before);
}

// What a fresh worker gets: its share of the plan on standard input, a lower priority, and
// none of this process's descriptors (a data folder's lock held here, say).
TEST(MatchWorkers, AFreshWorkerGetsItsPlanAndNothingElseOfTheCallers) {
    const auto folder = decider::testing::freshFolder("fresh-worker");
    // Without O_CLOEXEC this descriptor would survive an exec, so its absence in the worker shows
    // that starting one closes it.
    const int held = ::open((folder / "lock").c_str(), O_CREAT | O_RDWR, 0600);  // no O_CLOEXEC
    ASSERT_GE(held, 0);
    const std::string out = (folder / "seen").string();
    scenarios::WorkerPlan plan;
    plan.base.time = 9;
    // Non-ASCII bytes, double quotes and an apostrophe, to show that the name survives the trip
    // through JSON.
    plan.base.home = "C\xC3\xB4te \"d'Ivoire\"";
    plan.base.dataDir = folder / "data dir";
    plan.matches = 3;
    plan.jobs = 2;
    plan.seedOf = [](int i) { return 100u + static_cast<std::uint64_t>(i); };
    plan.niceness = 10;
    // $$ is the shell's own process id, so the two workers write separate files. Reading standard
    // input to its end saves the whole plan. Field 19 of /proc/PID/stat is the nice value; cutting
    // at spaces works because the script's name, which comes earlier in that line, has none.
    plan.program =
        script(folder, "cat > \"" + out + ".$$\"\n" + "ls -l /proc/$$/fd > \"" + out + ".fds.$$\"\n" +
                           "cut -d' ' -f19 /proc/$$/stat > \"" + out + ".nice.$$\"");
    const int before = ::getpriority(PRIO_PROCESS, 0);
    std::vector<std::string> faults;
    const Results results = play(plan, &faults);
    ::close(held);
    // Matches that were not played are still reported, each with an empty result.
    ASSERT_EQ(results.size(), 3u);
    for (const auto& [i, m] : results) EXPECT_FALSE(m) << "the stand-in plays nothing";
    ASSERT_EQ(faults.size(), 2u);
    // Matches are dealt in turn: with two jobs, worker 1 gets 0 and 2 and worker 2 gets 1. The
    // script exits with code 0 but sends no results, hence "ended early" and not an exit code.
    EXPECT_EQ(faults[0], "worker 1 ended early; 2 matches not played");
    EXPECT_EQ(faults[1], "worker 2 ended early; 1 match not played");

    std::vector<std::vector<std::pair<int, std::uint64_t>>> shares;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with("seen.")) continue;
        const std::string text = slurp(e.path());
        // The longer prefixes are tested first; the plan files are named "seen." and a process id,
        // and fall through to the last branch.
        if (name.starts_with("seen.fds.")) {
            EXPECT_NE(text.find("socket:"), std::string::npos) << text;
            EXPECT_EQ(text.find((folder / "lock").string()), std::string::npos) << text;
        } else if (name.starts_with("seen.nice.")) {
            // Niceness adds to the caller's and stops at 19: from 0 it becomes 10, from 15 it
            // becomes 19.
            EXPECT_EQ(std::stoi(text), std::min(19, before + 10));
        } else {
            const auto j = nlohmann::json::parse(text);
            EXPECT_EQ(j["time"], 9);
            EXPECT_EQ(j["home"], plan.base.home);
            EXPECT_TRUE(j["away"].is_null());
            EXPECT_EQ(j["dataDir"], plan.base.dataDir->string());
            shares.push_back(j["matches"].get<std::vector<std::pair<int, std::uint64_t>>>());
        }
    }
    // Directory order and process ids are arbitrary, so the shares are sorted before comparing.
    std::sort(shares.begin(), shares.end());
    const std::vector<std::vector<std::pair<int, std::uint64_t>>> dealt{{{0, 100}, {2, 102}}, {{1, 101}}};
    EXPECT_EQ(shares, dealt);
}

// However a fresh worker goes wrong, its matches fail with the cause named, as forked ones do.
TEST(MatchWorkers, FreshWorkersFaultsAreNamed) {
    // One way to go wrong: faults holds the expected beginnings of the messages, played the number
    // of matches that still give a result.
    struct Case {
        const char* name;
        std::string body;  // the stand-in's script; "" for a program that is not there
        std::vector<std::string> faults;
        int played;
        int matches = 2;
    };
    // In "says" one worker reports a failure and then a good result, out of index order, and both
    // must count. In "garbles" neither line is a result for this plan: one is no result at all,
    // the other names match 9 of a plan that has only 0 and 1.
    const std::vector<Case> cases{
        {"exits", "exit 3", {"worker 1 exited with code 3; 2 matches not played"}, 0},
        // Gone before it read a plan larger than the socket holds.
        {"leaves", "exit 3", {"worker 1 exited with code 3; 40000 matches not played"}, 0, 40000},
        {"stops",
         // Stopped again after the SIGHUP and SIGCONT an orphaned process group is sent.
         "trap '' HUP\nwhile :; do kill -STOP $$; done",
         {"worker 1 was killed by signal 9: it sent nothing for 2 s; 2 matches not played"},
         0},
        {"says",
         "cat >/dev/null; echo '1 fail the arena fell over'; echo '0 ok 2 1 90 77 1 3 1 0'",
         {"1 match failed: the arena fell over"},
         1},
        {"garbles",
         "echo 'not a result'; echo '9 ok 1 1 1 1 0'",
         {"worker 1 ended early; 2 matches not played"},
         0},
        {"missing", "", {"only 0 of 1 worker processes could be started: "}, 0},
    };
    for (const Case& c : cases) {
        const auto folder = decider::testing::freshFolder(std::string("fault-") + c.name);
        scenarios::WorkerPlan plan;
        plan.base.time = 5;
        plan.matches = c.matches;
        plan.jobs = 1;
        // This is the "2 s" in the message expected of "stops"; change both together.
        plan.silenceLimit = std::chrono::seconds(2);
        // An empty body points at a path that was never created, so the start itself fails.
        plan.program = c.body.empty() ? folder / "no-such-program" : script(folder, c.body);
        std::vector<std::string> faults;
        const Results results = play(plan, &faults);
        ASSERT_EQ(results.size(), static_cast<std::size_t>(c.matches))
            << c.name << ": every match is reported";
        int played = 0;
        for (const auto& [i, m] : results) played += m ? 1 : 0;
        EXPECT_EQ(played, c.played) << c.name;
        ASSERT_EQ(faults.size(), c.faults.size()) << c.name << ": " << (faults.empty() ? "" : faults[0]);
        // Only the beginning is compared, because the message for "missing" goes on after its
        // colon.
        for (std::size_t i = 0; i < faults.size(); ++i)
            EXPECT_TRUE(faults[i].starts_with(c.faults[i])) << c.name << ": " << faults[i];
        if (c.played) {
            ASSERT_TRUE(results.at(0));
            // The goal is the trailing "3 1 0" of the line that "says" prints.
            EXPECT_EQ(results.at(0)->goals, (std::vector<scenarios::MatchGoal>{{3, 1, false}}));
        }
    }
    // The request's callbacks live in this process only.
    scenarios::WorkerPlan plan;
    plan.matches = 1;
    plan.program = DECIDER_PROGRAM;
    // It does nothing when called; being set is enough for the plan to be refused.
    plan.base.everyTick = [] {};
    std::vector<std::string> faults;
    const Results results = play(plan, &faults);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results.at(0));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("callbacks"), std::string::npos) << faults[0];
}

// From runWorkerCommand, code is the exit code, or -1 if the shell did not exit normally.
struct CommandRun {
    int code;
    std::string out, err;
};

// args goes into the shell command unquoted, so it must begin with a space and may hold several
// words. The paths stand in single quotes and so must not contain one.
CommandRun runWorkerCommand(const std::filesystem::path& folder, const std::string& args,
                            const std::string& input) {
    std::ofstream(folder / "in", std::ios::binary) << input;
    const std::string command = std::string("'") + DECIDER_PROGRAM + "' match-worker" + args + " <'" +
                                (folder / "in").string() + "' >'" + (folder / "out").string() + "' 2>'" +
                                (folder / "err").string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(folder / "out"), slurp(folder / "err")};
}

// Index 4 and not 0, so the "4 ok" expected below shows that the worker echoes the plan's index
// and not a position. The refusal cases replace exact pieces of this text, so an edit here has to
// keep them.
const std::string kPlan =
    R"({"mode":1,"night":false,"time":5,"home":null,"away":null,"dataDir":null,"waitTicks":0,)"
    R"("renderEvery":0,"dev":false,"goldenGoal":false,"matches":[[4,7]]})";

TEST(MatchWorkers, TheHiddenCommandPlaysAPlanAndRefusesAnythingElse) {
    const auto folder = decider::testing::freshFolder("worker-command");
    const CommandRun ok = runWorkerCommand(folder, "", kPlan);
    EXPECT_EQ(ok.code, 0) << ok.err;
    EXPECT_TRUE(ok.out.starts_with("4 ok ")) << ok.out;
    EXPECT_EQ(std::count(ok.out.begin(), ok.out.end(), '\n'), 1) << ok.out;

    // Swaps one piece of the good plan for a bad one. The piece must occur in kPlan, or replace
    // throws std::out_of_range.
    auto with = [](const std::string& from, const std::string& to) {
        std::string plan = kPlan;
        plan.replace(plan.find(from), from.size(), to);
        return plan;
    };
    struct Case {
        std::string args, input, says;
    };
    // Each case breaks one thing, so the message must name that thing. The first 40 characters of
    // the plan stop inside the object and no longer parse, and the last two send a good plan,
    // leaving the arguments as the sole reason to refuse.
    for (const Case& c : {Case{"", "", "no plan"}, Case{"", "play 4 7", "not a JSON object"},
                          Case{"", kPlan.substr(0, 40), "not a JSON object"},
                          Case{"", with("\"mode\":1", "\"mode\":\"1\""), "'mode'"},
                          Case{"", with("\"waitTicks\":0", "\"waitTicks\":-5"), "'waitTicks'"},
                          Case{"", with("[[4,7]]", "[]"), "'matches'"},
                          Case{"", with("[[4,7]]", "[[4,-7]]"), "[index, seed]"},
                          Case{"", with("\"home\":null", "\"home\":3"), "'home'"},
                          Case{" --seed 7", kPlan, "no arguments"}, Case{" extra", kPlan, "no arguments"}}) {
        const CommandRun r = runWorkerCommand(folder, c.args, c.input);
        EXPECT_EQ(r.code, 2) << c.input;
        // Standard output carries results, so a refusal must leave it empty and put its single
        // line on standard error.
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(r.err.starts_with("decider match-worker: ")) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    const CommandRun listed = [&] {
        const std::string command =
            std::string("'") + DECIDER_PROGRAM + "' --help >'" + (folder / "out").string() + "'";
        // Here code is the raw status from std::system, which is 0 just when the command exits
        // with 0.
        return CommandRun{std::system(command.c_str()), slurp(folder / "out"), ""};
    }();
    EXPECT_EQ(listed.code, 0);
    // Finding a public command first proves the help was printed, so the absence checked next
    // can't come from empty output.
    EXPECT_NE(listed.out.find("tournament"), std::string::npos);
    EXPECT_EQ(listed.out.find("match-worker"), std::string::npos) << "the hidden command stays hidden";
}

}  // namespace
