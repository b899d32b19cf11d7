#include "scenarios/match/match_workers.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "scenarios/match/match_play.h"

namespace scenarios {
namespace {

using Clock = std::chrono::steady_clock;

// One worker process's end of the results, a line per match:
// "index ok home away ticks hash goals minute slot own ..." or "index fail why".
struct Worker {
    int number = 0;  // from 1, as messages name it
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
    Clock::time_point heard;  // when it last sent anything (or started)
    bool silenced = false;    // killed for sending nothing
};

std::string resultLine(int index, const std::optional<MatchResult>& m, const std::string& why) {
    std::ostringstream line;
    line << index;
    if (!m) {
        std::string reason = why.empty() ? "the match failed" : why;
        std::replace(reason.begin(), reason.end(), '\n', ' ');
        line << " fail " << reason << "\n";
        return line.str();
    }
    line << " ok " << m->homeScore << " " << m->awayScore << " " << m->ticks << " " << m->stateHash << " "
         << m->goals.size();
    for (const MatchGoal& g : m->goals)
        line << " " << g.minute << " " << g.slot << " " << (g.ownGoal ? 1 : 0);
    line << "\n";
    return line.str();
}

bool parseLine(const std::string& text, const MatchRequest& base, int& index, std::optional<MatchResult>& out,
               std::string& why) {
    std::istringstream line(text);
    std::string word;
    if (!(line >> index >> word)) return false;
    out.reset();
    if (word != "ok") {
        std::getline(line >> std::ws, why);
        return true;
    }
    MatchResult m;
    std::size_t goals = 0;
    if (!(line >> m.homeScore >> m.awayScore >> m.ticks >> m.stateHash >> goals)) return true;
    for (std::size_t i = 0; i < goals; ++i) {
        MatchGoal g;
        int own = 0;
        if (!(line >> g.minute >> g.slot >> own)) return true;
        g.ownGoal = own != 0;
        m.goals.push_back(g);
    }
    m.mode = base.mode;
    m.night = base.night;
    m.time = base.time.value_or(0);
    out = std::move(m);
    return true;
}

// Plays its share of the matches one after another in one app, as "play again" does (a match
// is a function of its code alone, so this gives what fresh apps would, without a boot each);
// after a failure it starts a fresh app.
void runWorker(int out, int worker, const WorkerPlan& plan) {
    eng::setLogLevel(eng::LogLevel::Error);
    std::unique_ptr<MatchSession> session;
    for (int i = worker; i < plan.matches; i += plan.jobs) {
        MatchRequest request = plan.base;
        request.readOnlyData = true;
        request.seed = plan.seedOf ? plan.seedOf(i) : static_cast<std::uint64_t>(i);
        MatchError error;
        if (!session) session = MatchSession::open(request, &error);
        std::optional<MatchResult> match;
        if (session) {
            session->setNextSeed(request.seed);
            match = session->play(&error);
            if (!match) session.reset();
        }
        const std::string line = resultLine(i, match, error.message);
        for (std::size_t done = 0; done < line.size();) {
            const ssize_t n = ::write(out, line.data() + done, line.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
}

std::string matchesText(int n) {
    return std::to_string(n) + (n == 1 ? " match" : " matches");
}

// Why a worker that has ended took matches with it; "" when it ended well.
std::string endOf(const Worker& w, int status, const std::chrono::milliseconds& limit) {
    const std::string who = "worker " + std::to_string(w.number);
    if (w.silenced) {
        const long seconds = static_cast<long>(std::chrono::ceil<std::chrono::seconds>(limit).count());
        return who + " was killed by signal " + std::to_string(SIGKILL) + ": it sent nothing for " +
               std::to_string(seconds) + " s";
    }
    if (WIFSIGNALED(status))
        return who + " was killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
               ::strsignal(WTERMSIG(status)) + ")";
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return who + " exited with code " + std::to_string(WEXITSTATUS(status));
    return "";
}

}  // namespace

std::chrono::milliseconds silenceLimitFor(int matchSeconds) {
    constexpr int kBootSeconds = 30, kCountdownAndMarginSeconds = 60;
    return std::chrono::seconds(kBootSeconds + kCountdownAndMarginSeconds + std::max(0, matchSeconds));
}

int playInWorkers(const WorkerPlan& given,
                  const std::function<void(int index, const std::optional<MatchResult>&)>& onResult,
                  std::vector<std::string>* faults) {
    WorkerPlan plan = given;
    plan.jobs = std::clamp(plan.jobs, 1, std::max(1, plan.matches));
    std::fflush(stdout);
    std::fflush(stderr);
    std::cout.flush();
    std::cerr.flush();
    std::vector<Worker> workers;
    for (int w = 0; w < plan.jobs; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (const Worker& other : workers) ::close(other.fd);
            runWorker(fds[1], w, plan);
            ::close(fds[1]);
            std::_Exit(0);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            break;
        }
        workers.push_back({w + 1, pid, fds[0], {}, Clock::now(), false});
    }
    const std::chrono::milliseconds limit =
        plan.silenceLimit.value_or(silenceLimitFor(plan.base.time.value_or(0)));
    std::map<std::string, int> failedWhy;
    // Fewer workers than asked (a process limit): the matches of the missing ones are reported
    // failed below, so nothing passes unnoticed.
    std::vector<bool> reported(static_cast<std::size_t>(std::max(0, plan.matches)), false);
    std::vector<pollfd> polls;
    while (true) {
        polls.clear();
        for (const Worker& w : workers)
            if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
        if (polls.empty()) break;
        // Wake in time for the watchdog: when the longest-silent worker passes the limit.
        Clock::time_point due = Clock::time_point::max();
        for (const Worker& w : workers)
            if (w.fd >= 0) due = std::min(due, w.heard + limit);
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
        const int timeout = static_cast<int>(std::clamp<long long>(wait, 0, 60'000));
        const int ready = ::poll(polls.data(), polls.size(), timeout);
        if (ready < 0 && errno != EINTR) break;
        const Clock::time_point now = Clock::now();
        for (Worker& w : workers) {
            if (w.fd < 0) continue;
            auto it = std::find_if(polls.begin(), polls.end(), [&](const pollfd& p) { return p.fd == w.fd; });
            const bool sent = ready > 0 && it != polls.end() && (it->revents & (POLLIN | POLLHUP | POLLERR));
            if (!sent) {
                if (now - w.heard >= limit) {
                    // Stopped or hung: its pipe stays open, so without this the run waits for ever.
                    ::kill(w.pid, SIGKILL);
                    ::close(w.fd);
                    w.fd = -1;
                    w.silenced = true;
                }
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(w.fd);
                w.fd = -1;
                continue;
            }
            w.heard = now;
            w.pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t nl; (nl = w.pending.find('\n')) != std::string::npos;) {
                int index = -1;
                std::optional<MatchResult> match;
                std::string why;
                const bool read = parseLine(w.pending.substr(0, nl), plan.base, index, match, why);
                w.pending.erase(0, nl + 1);
                if (!read || index < 0 || index >= plan.matches || reported[static_cast<std::size_t>(index)])
                    continue;
                reported[static_cast<std::size_t>(index)] = true;
                if (match) match->seed = plan.seedOf ? plan.seedOf(index) : static_cast<std::uint64_t>(index);
                if (!match) ++failedWhy[why.empty() ? "the match failed" : why];
                onResult(index, match);
            }
        }
    }
    // Only a failing poll leaves workers running here; none is waited for while it still plays.
    for (Worker& w : workers)
        if (w.fd >= 0) {
            ::kill(w.pid, SIGKILL);
            ::close(w.fd);
            w.fd = -1;
        }
    std::vector<std::string> why;
    for (const auto& [reason, count] : failedWhy) why.push_back(matchesText(count) + " failed: " + reason);
    for (Worker& w : workers) {
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        int lost = 0;
        for (int i = w.number - 1; i < plan.matches; i += plan.jobs)
            lost += reported[static_cast<std::size_t>(i)] ? 0 : 1;
        std::string end = endOf(w, status, limit);
        if (end.empty() && lost > 0) end = "worker " + std::to_string(w.number) + " ended early";
        if (!end.empty()) why.push_back(end + (lost > 0 ? "; " + matchesText(lost) + " not played" : ""));
    }
    if (static_cast<int>(workers.size()) < plan.jobs)
        why.push_back("only " + std::to_string(workers.size()) + " of " + std::to_string(plan.jobs) +
                      " worker processes could be started");
    for (int i = 0; i < plan.matches; ++i)
        if (!reported[static_cast<std::size_t>(i)]) onResult(i, std::nullopt);
    if (faults) *faults = std::move(why);
    return static_cast<int>(workers.size());
}

}  // namespace scenarios
