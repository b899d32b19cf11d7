/*
 * Starts the `video` command as a child process and follows it through a pipe on its standard
 * error. startVideoWorker forks and hands the child's pid and the pipe's read end to a
 * VideoWorker, which owns both. Each poll drains the pipe, turns the lines into progress or a
 * failure reason, and reaps the child once it has ended; next does the same after a blocking wait.
 */
#include "app/video_worker.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "game/core/LevelManager.h"

namespace app {

VideoWorker::VideoWorker(pid_t pid, int fd) : pid_(pid), fd_(fd) {}

VideoWorker::~VideoWorker() {
    // poll sets pid_ to -1 once it has reaped the child, so a pid the system may have given to
    // another process is never signalled here. Otherwise this blocks until the worker has ended.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (fd_ >= 0) ::close(fd_);
}

decider::BackgroundVideo::State VideoWorker::poll() {
    readLines();
    if (pid_ > 0) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // From here on the state is final: later polls skip this block and return the same
            // result.
            pid_ = -1;
            // Read once more: the worker may have written its last line between the first read and
            // its exit, and that line is often the reason of the failure.
            readLines();
            state_.finished = true;
            const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            // A program that could not be executed exits with 127 and says nothing, so it gets the
            // general text.
            if (!ok) state_.error = lastWords_.empty() ? "the worker stopped" : lastWords_;
            if (ok) state_.progress = 1;
        }
    }
    return state_;
}

decider::BackgroundVideo::State VideoWorker::next() {
    if (pid_ > 0 && fd_ >= 0) {
        pollfd p{fd_, POLLIN, 0};
        while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
        }
        // The pipe's end: the worker is gone or going; its status is what is left to wait for.
        if ((p.revents & (POLLHUP | POLLERR)) && !(p.revents & POLLIN)) {
            // WNOWAIT leaves the child unreaped, so the waitpid in poll can still collect its
            // status. While unread text remains, POLLIN is set too and this wait is left to a
            // later call.
            siginfo_t info{};
            while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
            }
        }
    }
    return poll();
}

void VideoWorker::readLines() {
    char buffer[1024];
    for (;;) {
        // The pipe is non-blocking: -1 means nothing more for now and 0 means its end, and both
        // stop the loop.
        const ssize_t n = fd_ >= 0 ? ::read(fd_, buffer, sizeof buffer) : 0;
        if (n <= 0) break;
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
    // Only whole lines are taken; a piece without its newline stays in pending_ until the rest
    // arrives.
    for (std::size_t nl; (nl = pending_.find('\n')) != std::string::npos;) {
        std::string line = pending_.substr(0, nl);
        pending_.erase(0, nl + 1);
        const std::string prefix = "decider video: ";
        if (line.starts_with(prefix)) line.erase(0, prefix.size());
        // At most three digits and the sign: "40%" becomes 0.4, while a longer message that ends
        // in a percent sign is kept as words.
        if (!line.empty() && line.back() == '%' && line.size() <= 4) {
            state_.progress = std::atoi(line.c_str()) / 100.0;
            continue;
        }
        if (!line.empty() && !line.starts_with("see ")) lastWords_ = line;
    }
}

std::filesystem::path thisProgram() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

std::unique_ptr<VideoWorker> startVideoWorker(const std::filesystem::path& program,
                                              const decider::MatchVideoJob& job) {
    // An empty path, as thisProgram returns on failure, starts nothing.
    if (program.empty()) return nullptr;
    std::vector<std::string> args = {program.string(), "video",
                                     "--mode",         std::to_string(job.mode),
                                     "--seed",         decider::LevelManager::MatchCode(job.seed),
                                     "--time",         std::to_string(job.time),
                                     "--data-dir",     job.dataDir.string(),
                                     "--out",          job.out.string()};
    if (job.night) args.push_back("--night");
    if (job.swapped) args.push_back("--swap");
    int fds[2];
    // Close-on-exec keeps both ends out of other programs the app starts; a stray copy of the
    // write end would hold back the pipe's end. The child's copy made by dup2 does not carry the
    // flag, so its standard error survives the exec.
    if (::pipe2(fds, O_CLOEXEC) != 0) return nullptr;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec: the app has threads of its own.
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(fds[1], STDERR_FILENO);
        // Nothing else of the app's: its data folder's lock (an flock, which a child's copy
        // would hold on after the app quit), its store, its sound device.
        ::close_range(3, ~0U, 0);
        // Behind the app's own frames: the app stays smooth while the video renders.
        if (::nice(10) == -1) {
        }
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return nullptr;
    }
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    return std::make_unique<VideoWorker>(pid, fds[0]);
}

}  // namespace app
