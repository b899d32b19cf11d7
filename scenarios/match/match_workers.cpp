/*
 * Spreads the matches of a plan over worker processes and gathers their results as lines of text.
 * playInWorkers deals out the matches, starts each worker as a fork of this process or as a fresh
 * run of a program, then polls their descriptors and hands each parsed result to the callback.
 * Both kinds run playShare; a fresh one first reads its plan as JSON in serveMatchWorker.
 * resultLine and parseLine are two ends of one format, as are planText and readPlan, so a field
 * has to change in both. A worker silent for too long is killed and its missing matches are
 * reported failed.
 */
#include "scenarios/match/match_workers.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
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

#include <nlohmann/json.hpp>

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

// Match 3, drawn 1-1, might read "3 ok 1 1 6000 77 2 12 0 0 30 1 0": ticks, hash and goal count
// after the scores, then minute, slot and own-goal flag for each goal.
std::string resultLine(int index, const std::optional<MatchResult>& m, const std::string& why) {
    std::ostringstream line;
    line << index;
    if (!m) {
        std::string reason = why.empty() ? "the match failed" : why;
        // The reader splits on newlines, so one inside the reason would cut the line in two.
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

// False only when the index or the word after it cannot be read. A broken ok line still gives
// true, with out empty and why untouched, so that its index counts as a failed match.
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
    // These are not on the line and come from the request; the names and the code stay empty, and
    // the caller fills in the seed.
    m.mode = base.mode;
    m.night = base.night;
    m.time = base.time.value_or(0);
    out = std::move(m);
    return true;
}

// One match of a worker's share: where it stands in the plan, and its code.
struct Share {
    int index = 0;
    std::uint64_t seed = 0;
};

// Deals the matches out like cards: with 10 matches and 3 jobs, worker 0 gets 0, 3, 6, 9, worker 1
// gets 1, 4, 7 and worker 2 gets 2, 5, 8. plan.jobs must be at least 1 or the loop would not
// advance; playInWorkers clamps it.
std::vector<Share> shareOf(const WorkerPlan& plan, int worker) {
    std::vector<Share> share;
    for (int i = worker; i < plan.matches; i += plan.jobs)
        share.push_back({i, plan.seedOf ? plan.seedOf(i) : static_cast<std::uint64_t>(i)});
    return share;
}

// Plays its share of the matches one after another in one app, as "play again" does (a match
// is a function of its code alone, so this gives what fresh apps would, without a boot each);
// after a failure it starts a fresh app.
void playShare(int out, const MatchRequest& base, const std::vector<Share>& share) {
    eng::setLogLevel(eng::LogLevel::Error);
    std::unique_ptr<MatchSession> session;
    for (const Share& s : share) {
        MatchRequest request = base;
        // Workers run side by side, so each app gets a private copy of the data folder instead of
        // opening the shared one.
        request.readOnlyData = true;
        request.seed = s.seed;
        MatchError error;
        if (!session) session = MatchSession::open(request, &error);
        std::optional<MatchResult> match;
        if (session) {
            // An open session keeps the request it was opened with, so the seed has to be handed
            // over for every match.
            session->setNextSeed(request.seed);
            match = session->play(&error);
            if (!match) session.reset();
        }
        const std::string line = resultLine(s.index, match, error.message);
        // write may take only part of the line, so the loop goes on from where it stopped. A
        // failure other than an interrupted call ends the share, with the remaining matches
        // unplayed.
        for (std::size_t done = 0; done < line.size();) {
            const ssize_t n = ::write(out, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
}

// `niceness` below this process, for `pid` (0: this process).
void lowerPriority(pid_t pid, int niceness) {
    // setpriority takes an absolute value, so the step is added to this process's own: 5 and a
    // step of 10 give 15, while 12 and 10 stop at the ceiling of 19.
    if (niceness > 0)
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(pid),
                      std::min(19, ::getpriority(PRIO_PROCESS, 0) + niceness));
}

// What a fresh worker is sent: the request's plain fields and its share.
eng::Result<std::string> planText(const MatchRequest& base, const std::vector<Share>& share) {
    using nlohmann::json;
    // An unset field is sent as null, not left out, so that readPlan can tell it from a missing
    // one.
    auto maybe = [](const auto& v) { return v ? json(*v) : json(nullptr); };
    json matches = json::array();
    for (const Share& s : share) matches.push_back({s.index, s.seed});
    const json plan = {{"mode", base.mode},
                       {"night", base.night},
                       {"time", maybe(base.time)},
                       {"home", maybe(base.home)},
                       {"away", maybe(base.away)},
                       {"dataDir", base.dataDir ? json(base.dataDir->string()) : json(nullptr)},
                       {"waitTicks", base.waitTicks},
                       {"renderEvery", base.renderEvery},
                       {"dev", base.dev},
                       {"goldenGoal", base.goldenGoal},
                       {"matches", std::move(matches)}};
    // dump throws on text that is not valid UTF-8; building the object does not check it.
    try {
        return plan.dump();
    } catch (const json::exception&) {
        return eng::Error{"a name or the data folder is not UTF-8 text, which a fresh worker cannot be sent"};
    }
}

struct ReadPlan {
    MatchRequest base;
    std::vector<Share> share;
};

// The small readers inside note only the first thing wrong and give 0, false or nothing, so that
// reading can go on; a plan is returned only if nothing was noted.
eng::Result<ReadPlan> readPlan(const std::string& text) {
    using nlohmann::json;
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return eng::Error{"the plan is not a JSON object"};
    std::string wrong;
    auto whole = [&](const char* key, long lo, long hi) -> int {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer() || it->get<long>() < lo || it->get<long>() > hi) {
            if (wrong.empty()) wrong = std::string("'") + key + "' is missing or not a whole number";
            return 0;
        }
        return it->get<int>();
    };
    auto flag = [&](const char* key) {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_boolean()) {
            if (wrong.empty()) wrong = std::string("'") + key + "' is missing or not true or false";
            return false;
        }
        return it->get<bool>();
    };
    auto textOf = [&](const char* key) -> std::optional<std::string> {
        const auto it = j.find(key);
        if (it != j.end() && it->is_string()) return it->get<std::string>();
        if ((it == j.end() || !it->is_null()) && wrong.empty())
            wrong = std::string("'") + key + "' is missing or not text";
        return std::nullopt;
    };
    // 2^30, or 1073741824, fits an int, so whole can narrow a checked value without loss.
    constexpr long kBig = 1L << 30;
    ReadPlan plan;
    plan.base.mode = whole("mode", -kBig, kBig);
    plan.base.night = flag("night");
    if (const auto it = j.find("time"); it != j.end() && it->is_null())
        plan.base.time.reset();
    else
        plan.base.time = whole("time", -kBig, kBig);
    plan.base.home = textOf("home");
    plan.base.away = textOf("away");
    if (auto dir = textOf("dataDir")) plan.base.dataDir = *dir;
    plan.base.waitTicks = whole("waitTicks", 0, kBig);
    plan.base.renderEvery = whole("renderEvery", 0, kBig);
    plan.base.dev = flag("dev");
    plan.base.goldenGoal = flag("goldenGoal");
    const auto matches = j.find("matches");
    if (wrong.empty() && (matches == j.end() || !matches->is_array() || matches->empty()))
        wrong = "'matches' is missing or empty";
    if (!wrong.empty()) return eng::Error{"bad plan: " + wrong};
    for (const json& m : *matches) {
        if (!m.is_array() || m.size() != 2 || !m[0].is_number_integer() || m[0].get<long>() < 0 ||
            m[0].get<long>() > kBig || !m[1].is_number_unsigned())
            return eng::Error{"bad plan: every match is [index, seed], both whole numbers from 0"};
        plan.share.push_back({m[0].get<int>(), m[1].get<std::uint64_t>()});
    }
    return plan;
}

// A forked copy of this process playing `share` into `out`; -1 when none could be made.
pid_t startForked(const WorkerPlan& plan, const std::vector<Share>& share, int out, int keep,
                  const std::vector<Worker>& others) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::close(keep);
    // The child inherited the read ends of the workers started before it; while it held them,
    // those pipes would still have a reader after the parent had closed its own.
    for (const Worker& other : others) ::close(other.fd);
    lowerPriority(0, plan.niceness);
    playShare(out, plan.base, share);
    ::close(out);
    // _Exit skips exit handlers and static destructors, which would act on the child's copy of the
    // parent's state, and does not flush stdio buffers copied by the fork.
    std::_Exit(0);
}

// `program match-worker` with `fd` as its standard input and output and nothing else of this
// process's open (a data folder's flock, a store, a sound device); the error names why it did
// not start.
eng::Result<pid_t> startFresh(const std::filesystem::path& program, int fd) {
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&files);
    ::posix_spawnattr_init(&attributes);
    ::posix_spawn_file_actions_adddup2(&files, fd, STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&files, fd, STDOUT_FILENO);
    ::posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    // The calling thread's blocked signals and ignored ones are not the worker's business.
    sigset_t none, defaults;
    // Ignored signals and the signal mask both survive exec, so the worker would start with them
    // unless they are reset.
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&defaults, sig);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string path = program.string(), command = "match-worker";
    char* argv[] = {path.data(), command.data(), nullptr};
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, path.c_str(), &files, &attributes, argv, environ);
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&files);
    if (failed != 0) return eng::Error{path + ": " + std::strerror(failed)};
    return pid;
}

// Sends a fresh worker its plan and ends the stream, so that it knows it has all of it. False
// only when the worker took none of it for `limit`: one that is gone is told by its end.
bool sendPlan(int fd, const std::string& text, std::chrono::milliseconds limit) {
    // timeval wants whole seconds and the rest in microseconds: 1500 ms becomes 1 and 500000.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit);
    const timeval wait{static_cast<time_t>(seconds.count()),
                       static_cast<suseconds_t>(std::chrono::microseconds(limit - seconds).count())};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    for (std::size_t done = 0; done < text.size();) {
        // MSG_NOSIGNAL turns a vanished worker into an error here; otherwise SIGPIPE could end
        // this process.
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        // The send timeout shows up as EAGAIN. It runs per call, so a slow worker that keeps
        // taking bytes is not given up.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
        if (n <= 0) return true;
        done += static_cast<std::size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    return true;
}

std::string matchesText(int n) {
    return std::to_string(n) + (n == 1 ? " match" : " matches");
}

// Why a worker that has ended took matches with it; "" when it ended well.
std::string endOf(const Worker& w, int status, const std::chrono::milliseconds& limit) {
    const std::string who = "worker " + std::to_string(w.number);
    // Comes first because the exit status of such a worker shows just the SIGKILL sent from here,
    // not the reason for it.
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

// A worker sends nothing until a match is over, so the limit has to cover boot, countdown and the
// whole match: 45 seconds give 30 + 60 + 45 = 135. A negative time counts as 0.
std::chrono::milliseconds silenceLimitFor(int matchSeconds) {
    constexpr int kBootSeconds = 30, kCountdownAndMarginSeconds = 60;
    return std::chrono::seconds(kBootSeconds + kCountdownAndMarginSeconds + std::max(0, matchSeconds));
}

// Calls onResult once for each index from 0 to matches - 1, on the calling thread: first in the
// order results arrive, then with nothing for the matches that never came back. Returns how many
// workers were started, those killed later included.
int playInWorkers(const WorkerPlan& given,
                  const std::function<void(int index, const std::optional<MatchResult>&)>& onResult,
                  std::vector<std::string>* faults) {
    WorkerPlan plan = given;
    // No more workers than matches, and at least one: 8 jobs for 3 matches become 3, and 0 becomes
    // 1.
    plan.jobs = std::clamp(plan.jobs, 1, std::max(1, plan.matches));
    const bool fresh = !plan.program.empty();
    const std::chrono::milliseconds limit =
        plan.silenceLimit.value_or(silenceLimitFor(plan.base.time.value_or(0)));
    // Why fewer workers than asked ran, when it is known.
    std::string unstarted;
    const MatchRequest& base = plan.base;
    if (fresh && (base.ticksPerFrame || base.everyTick || base.audioDevice || base.screenshot)) {
        // A reason set here keeps the start loop from running, so every match is reported failed
        // and faults carries this text.
        unstarted = "a request with callbacks or a picture cannot be sent to a fresh worker";
    }
    if (!fresh) {
        // A fork copies unflushed output buffers, and the child could then write the same text a
        // second time.
        std::fflush(stdout);
        std::fflush(stderr);
        std::cout.flush();
        std::cerr.flush();
    }
    std::vector<Worker> workers;
    for (int w = 0; w < plan.jobs && unstarted.empty(); ++w) {
        const std::vector<Share> share = shareOf(plan, w);
        int fds[2];
        pid_t pid = -1;
        if (!fresh) {
            if (::pipe(fds) != 0) break;
            // The parent closes its copy of the write end next; with it open, read would never see
            // the end of this worker's output.
            pid = startForked(plan, share, fds[1], fds[0], workers);
            ::close(fds[1]);
        } else {
            auto text = planText(plan.base, share);
            if (!text) {
                unstarted = text.error().message;
                break;
            }
            // A socket pair, not a pipe, because the plan goes out and the results come back over
            // the same descriptor. Close-on-exec keeps both ends from leaking into other programs
            // this process starts.
            if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) break;
            auto started = startFresh(plan.program, fds[1]);
            ::close(fds[1]);
            if (!started) unstarted = started.error().message;
            if (started) {
                pid = *started;
                // From its first instruction, boot included, not only once it has read its plan.
                lowerPriority(pid, plan.niceness);
                // One that will not take its plan is as good as stopped.
                if (!sendPlan(fds[0], *text, limit)) {
                    ::kill(pid, SIGKILL);
                    // Kept in the list without a descriptor, so it is not polled but is still
                    // waited for and its matches are counted as lost.
                    workers.push_back({w + 1, pid, -1, {}, Clock::now(), true});
                    ::close(fds[0]);
                    continue;
                }
            }
        }
        if (pid < 0) {
            ::close(fds[0]);
            break;
        }
        workers.push_back({w + 1, pid, fds[0], {}, Clock::now(), false});
    }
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
        // Rounded up, since waking a fraction of a millisecond early would find nobody over the
        // limit and poll again with a wait of 0.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
        const int timeout = static_cast<int>(std::clamp<long long>(wait, 0, 60'000));
        const int ready = ::poll(polls.data(), polls.size(), timeout);
        // An interrupted poll goes on with nothing marked as sent; only the silence check runs in
        // that round.
        if (ready < 0 && errno != EINTR) break;
        const Clock::time_point now = Clock::now();
        for (Worker& w : workers) {
            if (w.fd < 0) continue;
            auto it = std::find_if(polls.begin(), polls.end(), [&](const pollfd& p) { return p.fd == w.fd; });
            // A hang-up counts as well, because the read that follows is what finds the end and
            // closes the descriptor.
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
            // A chunk may end in the middle of a line or hold several, so whole lines are taken
            // off and the rest waits for the next read.
            for (std::size_t nl; (nl = w.pending.find('\n')) != std::string::npos;) {
                int index = -1;
                std::optional<MatchResult> match;
                std::string why;
                const bool read = parseLine(w.pending.substr(0, nl), plan.base, index, match, why);
                w.pending.erase(0, nl + 1);
                // An unreadable, out-of-range or repeated line is dropped, which keeps onResult to
                // one call an index.
                if (!read || index < 0 || index >= plan.matches || reported[static_cast<std::size_t>(index)])
                    continue;
                reported[static_cast<std::size_t>(index)] = true;
                // The seed does not travel back; it is worked out from the index just as shareOf
                // did.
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
        // Collects every worker's exit status, so that none stays behind as a zombie; an
        // interrupted wait is repeated.
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        int lost = 0;
        // Walks the same steps as shareOf: of 10 matches and 3 jobs, worker number 2 owns 1, 4 and
        // 7.
        for (int i = w.number - 1; i < plan.matches; i += plan.jobs)
            lost += reported[static_cast<std::size_t>(i)] ? 0 : 1;
        std::string end = endOf(w, status, limit);
        if (end.empty() && lost > 0) end = "worker " + std::to_string(w.number) + " ended early";
        if (!end.empty()) why.push_back(end + (lost > 0 ? "; " + matchesText(lost) + " not played" : ""));
    }
    if (static_cast<int>(workers.size()) < plan.jobs)
        why.push_back("only " + std::to_string(workers.size()) + " of " + std::to_string(plan.jobs) +
                      " worker processes could be started" + (unstarted.empty() ? "" : ": " + unstarted));
    for (int i = 0; i < plan.matches; ++i)
        if (!reported[static_cast<std::size_t>(i)]) onResult(i, std::nullopt);
    if (faults) *faults = std::move(why);
    return static_cast<int>(workers.size());
}

eng::Result<void> serveMatchWorker(int in, int out) {
    std::string text;
    char buffer[4096];
    for (;;) {
        // The plan is complete only at end of file, which comes when sendPlan shuts down its
        // writing side; results can still go back over the same socket.
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return eng::Error{std::string("the plan could not be read: ") + std::strerror(errno)};
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    if (text.empty()) return eng::Error{"no plan on standard input"};
    auto plan = readPlan(text);
    if (!plan) return plan.error();
    // A failed match is reported on its own line, so this succeeds even when matches fail.
    playShare(out, plan->base, plan->share);
    return {};
}

}  // namespace scenarios
