// The program run as a careless or hostile user would: each nonsense command line is refused
// before any work with exit 2 and one line that points to the help, and nothing it names as an
// output is touched.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/app/run_program.h"
#include "tests/game/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

using Outcome = decider::testing::ProgramOutcome;
using decider::testing::runProgram;

TEST(AppNonsenseArguments, EachIsRefusedWithItsExitCode) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path dir = decider::testing::freshFolder("args");
    const std::string folder = (dir / "folder").string(), file = (dir / "file.png").string(),
                      fifo = (dir / "fifo").string(), toFolder = (dir / "to-folder").string(),
                      toDevice = (dir / "to-device").string(), fresh = (dir / "new.png").string();
    fs::create_directories(folder);
    std::ofstream(file) << "kept";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory_symlink(folder, toFolder);
    fs::create_symlink("/dev/null", toDevice);
    const std::string target = (dir / "target.png").string(), toFile = (dir / "to-file.png").string();
    std::ofstream(target) << "old picture";
    fs::create_symlink(target, toFile);

    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;  // in the one line of the error
    };
    const std::vector<std::string> sim{"simulate", "--mode", "1", "--time", "5", "--seed", "5"};
    auto simWith = [&](std::vector<std::string> more) {
        std::vector<std::string> a = sim;
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    const Case cases[] = {
        // Options that do not exist, or are misspelt.
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"--tiks", "5000"}, 2, "(did you mean --ticks?)"},
        {{"--headless", "--ticks", "5", "extra"}, 2, "unknown command 'extra'"},
        {{"frobnicate"}, 2, "unknown command 'frobnicate'"},
        {simWith({"--tiem", "5"}), 2, "(did you mean --time?)"},
        {{"fairness", "--mode", "1", "--matchs", "5"}, 2, "(did you mean --matches?)"},
        {{"tour", "--out", folder, "--onyl", "x"}, 2, "(did you mean --only?)"},
        // Numbers are whole tokens.
        {{"--headless", "--ticks", " 5"}, 2, "--ticks"},
        {{"--headless", "--ticks", "+5"}, 2, "--ticks"},
        {{"--headless", "--ticks", "5x"}, 2, "--ticks"},
        {{"simulate", "--mode", " 1"}, 2, "--mode: ' 1' is not a whole number"},
        {{"simulate", "--mode", "+1"}, 2, "--mode: '+1'"},
        {{"simulate", "--mode", "1", "--time", "5 "}, 2, "--time: '5 '"},
        {{"simulate", "--mode", "1", "--time", "0x10"}, 2, "--time: '0x10'"},
        {{"simulate", "--mode", "1", "--time", "2147483648"}, 2, "--time: '2147483648'"},
        {simWith({"--screenshot", fresh, "--shot-at", "1e0"}), 2, "--shot-at: '1e0'"},
        {simWith({"--screenshot", fresh, "--shot-at", " 1"}), 2, "--shot-at: ' 1'"},
        {simWith({"--screenshot", fresh, "--shot-at", "inf"}), 2, "--shot-at: 'inf'"},
        {{"fairness", "--mode", "1", "--jobs", "+2"}, 2, "--jobs: '+2'"},
        {{"fairness", "--mode", "1", "--matches", "-0x1"}, 2, "--matches: '-0x1'"},
        {{"tour", "--out", folder, "--size", " 720x1280"}, 2, "--size"},
        {{"tour", "--out", folder, "--size", "720x+1280"}, 2, "--size"},
        // Text that is not UTF-8 never reaches a name.
        {simWith({"--json", "--home", "\xff"}), 2, "--home: the value is not UTF-8 text"},
        {simWith({"--away", "ab\xc3"}), 2, "--away: the value is not UTF-8 text"},
        {simWith({"--home", "\xed\xa0\x80"}), 2, "--home: the value is not UTF-8 text"},
        // Outputs that are not a file (or, for tour, not a folder).
        {{"--headless", "--ticks", "5", "--screenshot", "/dev/full"}, 2, "/dev/full is a device"},
        {simWith({"--screenshot", folder}), 2, "is a folder"},
        {simWith({"--screenshot", fifo}), 2, "is a FIFO"},
        {{"fairness", "--mode", "1", "--png", "/dev/null"}, 2, "--png: /dev/null is a device"},
        {{"fairness", "--mode", "1", "--png", toFolder}, 2, "is a folder"},
        {{"fairness", "--mode", "1", "--png", toDevice}, 2, "is a device"},
        {{"tour", "--out", file}, 2, "is a file, not a folder"},
        {{"tour", "--out", "/dev/null"}, 2, "is a device, not a folder"},
        {{"tour", "--out", fifo}, 2, "is a FIFO, not a folder"},
        // A write that fails during the run: the run is reported all the same, then exit 1.
        {{"--headless", "--ticks", "5", "--data-dir", folder + "/data", "--screenshot",
          "/nonexistent-decider-folder/shot.png"},
         1,
         "headless run: 5 ticks"},
        // Sound ones, for contrast: a name in any script, a new picture file, a link to a file.
        {simWith({"--home", "Zoë 東京", "--json"}), 0, ""},
        {simWith({"--screenshot", fresh, "--shot-at", "1.5"}), 0, ""},
        {simWith({"--screenshot", toFile, "--shot-at", "1"}), 0, ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += " " + a;
        const Outcome r = runProgram(c.args, dir);
        EXPECT_EQ(r.code, c.code) << "decider" << shown << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << "decider" << shown << "\n" << r.err;
        if (c.code == 2) {
            EXPECT_NE(r.err.find("\nsee 'decider"), std::string::npos) << r.err;
        }
    }
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device is left as it was";
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "nothing but the data folder of the headless run";
    std::ifstream kept(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    EXPECT_TRUE(fs::is_regular_file(fresh)) << "a new file is written";
}

}  // namespace
