// Match videos saved from the app: `decider video` run as a worker process of its own, so the
// app stays usable (a new match may start) while it renders. Its progress lines come back
// through a pipe, read without waiting.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/ui/screens/BackgroundVideo.h"

namespace app {

// One `decider video` process and the read end of its standard error. Dropping it stops the
// worker (SIGTERM: it removes its partial file) and waits for it.
class VideoWorker : public decider::BackgroundVideo {
public:
    VideoWorker(pid_t pid, int fd);
    ~VideoWorker() override;
    VideoWorker(const VideoWorker&) = delete;
    VideoWorker& operator=(const VideoWorker&) = delete;

    State poll() override;
    // Waits until the worker says something or ends, then polls (tests, tools).
    State next();

private:
    // "decider video: 40%" is progress; any other line is kept as the reason of a failure.
    void readLines();

    pid_t pid_;
    int fd_;
    std::string pending_;
    std::string lastWords_;
    State state_;
};

// Runs `program video ...` for the job; none when the process could not be started.
std::unique_ptr<VideoWorker> startVideoWorker(const std::filesystem::path& program,
                                              const decider::MatchVideoJob& job);

// This program's own file, for starting workers of it; empty when it cannot be told.
std::filesystem::path thisProgram();

}  // namespace app
