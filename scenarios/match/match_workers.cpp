#include "scenarios/match/match_workers.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "scenarios/match/match_play.h"

namespace scenarios {
namespace {

// One worker process's end of the results, a line per match:
// "index ok home away ticks hash goals minute slot own ..." or "index fail".
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
};

std::string resultLine(int index, const std::optional<MatchResult>& m) {
    std::ostringstream line;
    line << index;
    if (!m) {
        line << " fail\n";
        return line.str();
    }
    line << " ok " << m->homeScore << " " << m->awayScore << " " << m->ticks << " " << m->stateHash << " "
         << m->goals.size();
    for (const MatchGoal& g : m->goals)
        line << " " << g.minute << " " << g.slot << " " << (g.ownGoal ? 1 : 0);
    line << "\n";
    return line.str();
}

bool parseLine(const std::string& text, const MatchRequest& base, int& index,
               std::optional<MatchResult>& out) {
    std::istringstream line(text);
    std::string word;
    if (!(line >> index >> word)) return false;
    out.reset();
    if (word != "ok") return true;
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
        if (!session) session = MatchSession::open(request);
        std::optional<MatchResult> match;
        if (session) {
            session->setNextSeed(request.seed);
            match = session->play();
            if (!match) session.reset();
        }
        const std::string line = resultLine(i, match);
        for (std::size_t done = 0; done < line.size();) {
            const ssize_t n = ::write(out, line.data() + done, line.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
}

}  // namespace

int playInWorkers(const WorkerPlan& given,
                  const std::function<void(int index, const std::optional<MatchResult>&)>& onResult) {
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
        workers.push_back({pid, fds[0], {}});
    }
    // Fewer workers than asked (a process limit): the matches of the missing ones are reported
    // failed below, so nothing passes unnoticed.
    std::vector<bool> reported(static_cast<std::size_t>(std::max(0, plan.matches)), false);
    std::vector<pollfd> polls;
    while (true) {
        polls.clear();
        for (const Worker& w : workers)
            if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
        if (polls.empty()) break;
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (Worker& w : workers) {
            if (w.fd < 0) continue;
            auto it = std::find_if(polls.begin(), polls.end(), [&](const pollfd& p) { return p.fd == w.fd; });
            if (it == polls.end() || !(it->revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(w.fd);
                w.fd = -1;
                continue;
            }
            w.pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t nl; (nl = w.pending.find('\n')) != std::string::npos;) {
                int index = -1;
                std::optional<MatchResult> match;
                const bool read = parseLine(w.pending.substr(0, nl), plan.base, index, match);
                w.pending.erase(0, nl + 1);
                if (!read || index < 0 || index >= plan.matches || reported[static_cast<std::size_t>(index)])
                    continue;
                reported[static_cast<std::size_t>(index)] = true;
                if (match) match->seed = plan.seedOf ? plan.seedOf(index) : static_cast<std::uint64_t>(index);
                onResult(index, match);
            }
        }
    }
    for (Worker& w : workers) ::waitpid(w.pid, nullptr, 0);
    for (int i = 0; i < plan.matches; ++i)
        if (!reported[static_cast<std::size_t>(i)]) onResult(i, std::nullopt);
    return static_cast<int>(workers.size());
}

}  // namespace scenarios
