// A writer process is killed with SIGKILL while it saves; every save it reported as returned
// must be in the database afterwards, the usage events (on their own connection, which does
// not wait for the disk) as well as the user's data. The writer prints each number only after
// its saves returned, so a printed number is a promise the store made.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/storage.h"
#include "tests/engine/storage/storage_test_support.h"

extern char** environ;

namespace {

constexpr int kRuns = 30;

class StorageCrash : public storage_test::StorageFixture {
protected:
    // Starts the writer on our folder, reads its acknowledgements until `wanted` arrived, kills
    // it and returns every number it printed before it died (the pipe keeps what was written).
    std::vector<int> runAndKill(int run, int wanted) {
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        const std::string folder = folder_.string();
        const std::string runName = std::to_string(run);
        char* argv[] = {const_cast<char*>(DECIDER_STORAGE_CRASH_WRITER), const_cast<char*>(folder.c_str()),
                        const_cast<char*>(runName.c_str()), nullptr};
        pid_t pid = 0;
        int spawned = posix_spawn(&pid, DECIDER_STORAGE_CRASH_WRITER, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        if (spawned != 0) {
            ::close(pipeEnds[0]);
            throw std::runtime_error("could not start the writer");
        }

        std::vector<int> acknowledged;
        std::string pending;
        bool killed = false;
        char buffer[4096];
        for (;;) {
            // Blocks on the writer's output; EOF comes once it is dead (or if it quit early).
            ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;
                 pending.erase(0, end + 1)) {
                acknowledged.push_back(std::stoi(pending.substr(0, end)));
            }
            if (!killed && static_cast<int>(acknowledged.size()) >= wanted) {
                ::kill(pid, SIGKILL);
                killed = true;
            }
        }
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "run " << run << ": the writer ended by itself after " << acknowledged.size() << " saves";
        return acknowledged;
    }
};

TEST_F(StorageCrash, KilledWriterLosesNoAcknowledgedSave) {
    std::map<int, int> lastAcknowledged;  // run -> highest number it printed
    for (int run = 1; run <= kRuns; ++run) {
        // Kill points spread over the first few dozen saves; each run also reopens what the
        // previous kill left behind.
        const int wanted = 1 + (run * 7) % 23;
        std::vector<int> acknowledged = runAndKill(run, wanted);
        ASSERT_GE(static_cast<int>(acknowledged.size()), wanted) << "run " << run;
        for (std::size_t i = 0; i < acknowledged.size(); ++i) {
            ASSERT_EQ(acknowledged[i], static_cast<int>(i) + 1) << "run " << run;
        }
        lastAcknowledged[run] = acknowledged.back();

        std::optional<eng::DataStore> store = eng::DataStore::open(folder_);
        ASSERT_TRUE(store) << "run " << run;
        ASSERT_NE(store->events(), nullptr);
        std::set<std::string> events;
        for (const eng::StoredEvent& event : store->events()->list()) events.insert(event.name);
        for (const auto& [earlierRun, last] : lastAcknowledged) {
            const std::string runName = std::to_string(earlierRun);
            EXPECT_GE(store->preferences().getInt("latest-" + runName, 0), last) << "run " << earlierRun;
            for (int n = 1; n <= last; ++n) {
                std::optional<nlohmann::json> record =
                    store->saveFiles().loadJson(runName + "-" + std::to_string(n));
                ASSERT_TRUE(record) << "run " << earlierRun << " save " << n;
                EXPECT_EQ(*record, (nlohmann::json{{"run", runName}, {"n", n}}));
                EXPECT_EQ(events.count("m_" + runName + "-" + std::to_string(n)), 1u)
                    << "run " << earlierRun << " event " << n;
            }
        }
    }
    EXPECT_TRUE(filesStartingWith("decider.db.corrupt-").empty());
    EXPECT_TRUE(problems().empty());
}

}  // namespace
