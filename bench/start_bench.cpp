// Start-up and idle cost of the program itself, run as a user runs it: process start to the
// first frame presented in a window, the same to the end of a one-tick headless run, and the
// CPU an idle menu takes. Windows open on an X server of our own (Xvfb) unless DISPLAY names
// one; the renderer is SDL's software one, so the figures do not depend on a GPU.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A child process with its standard output on a pipe; killed (SIGTERM, then waited) when done.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> argv, envp;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        out_ = fdopen(out[0], "r");
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (out_) fclose(out_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool ok() const { return pid_ > 0 && out_; }
    pid_t pid() const { return pid_; }
    // Reads lines until one contains `text`; false at the end of the output.
    bool waitForLine(const std::string& text) {
        char line[512];
        while (out_ && std::fgets(line, sizeof line, out_))
            if (std::string(line).find(text) != std::string::npos) return true;
        return false;
    }
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

// Xvfb on a display it picks itself, for as long as the benchmarks run.
class XServer {
public:
    XServer() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            display_ = d;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"/usr/bin/Xvfb", "-displayfd", fd,   "-screen", "0",
                                         "1280x1024x24",  "-nolisten",  "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        char number[32] = {};
        const ssize_t got = pid_ > 0 ? read(fds[0], number, sizeof number - 1) : -1;
        close(fds[0]);
        if (got > 0) display_ = ":" + std::to_string(std::atoi(number));
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

XServer& xServer() {
    static XServer server;
    return server;
}

// One data folder for all runs (the first run sets it up, as a user's first start does),
// removed when the benchmarks end.
class DataFolder {
public:
    DataFolder() {
        char pattern[] = "/tmp/decider-start-bench-XXXXXX";
        if (const char* made = mkdtemp(pattern)) path_ = made;
    }
    ~DataFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const std::string& dataDir() {
    static DataFolder folder;
    return folder.path();
}

std::vector<std::string> windowEnv() {
    return {"DISPLAY=" + xServer().display(), "SDL_RENDER_DRIVER=software", "DECIDER_REPORT_FIRST_FRAME=1"};
}

void BM_FirstFrameWindow(benchmark::State& state) {
    if (xServer().display().empty()) return state.SkipWithError("no X server (install xvfb)");
    for (auto _ : state) {
        const auto start = Clock::now();
        Child child({DECIDER_PROGRAM, "--data-dir", dataDir()}, windowEnv());
        if (!child.ok() || !child.waitForLine("first frame presented"))
            return state.SkipWithError("the program showed no frame");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_FirstFrameWindow)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);

void BM_HeadlessOneTick(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        Child child({DECIDER_PROGRAM, "--headless", "--ticks", "1", "--data-dir", dataDir()},
                    {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
        if (!child.ok() || child.wait() != 0) return state.SkipWithError("the headless run failed");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_HeadlessOneTick)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);

// User plus system time of a process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i) fields >> skip;  // state .. cmajflt
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The menu after the loading screen (at most 6.2 s), left alone for 5 s: the share of one core
// it takes. Reported as a counter; the time column is the wall time measured over.
void BM_IdleMenuCpu(benchmark::State& state) {
    if (xServer().display().empty()) return state.SkipWithError("no X server (install xvfb)");
    for (auto _ : state) {
        Child child({DECIDER_PROGRAM, "--data-dir", dataDir()}, windowEnv());
        if (!child.ok() || !child.waitForLine("first frame presented"))
            return state.SkipWithError("the program showed no frame");
        std::this_thread::sleep_for(std::chrono::milliseconds(7000));
        const double before = cpuSeconds(child.pid());
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(5000));
        const double used = cpuSeconds(child.pid()) - before;
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(wall);
        state.counters["core_share_pct"] = 100.0 * used / wall;
    }
}
BENCHMARK(BM_IdleMenuCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
