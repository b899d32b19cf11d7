// Match videos saved from the app: `decider video` run as a worker process of its own, so the
// app stays usable (a new match may start) while it renders. Its progress lines come back
// through a pipe, read without waiting.
#pragma once

#include <filesystem>
#include <memory>

#include "game/ui/screens/BackgroundVideo.h"

namespace app {

// Runs `program video ...` for the job; none when the process could not be started. Dropping
// the result stops the worker (SIGTERM: it removes its partial file) and waits for it.
std::unique_ptr<decider::BackgroundVideo> startVideoWorker(const std::filesystem::path& program,
                                                           const decider::MatchVideoJob& job);

// This program's own file, for starting workers of it; empty when it cannot be told.
std::filesystem::path thisProgram();

}  // namespace app
