/*
 * Refuses anything but a plan on standard input, moves the real standard output to a descriptor of
 * its own, and has the match worker write its results there.
 */
#include "app/match_worker_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <iostream>

#include "scenarios/match/match_workers.h"

namespace app {

int runMatchWorkerCommand(const CommandLine& cl) {
    auto refuse = [](const std::string& why) {
        std::cerr << "decider match-worker: " << why << " (the app starts it for its matches)\n";
        return 2;
    };
    const bool options = cl.help || cl.headless || cl.verbose || cl.dev || cl.seed || cl.dataDir ||
                         cl.config || cl.ticks || cl.screenshot || !cl.rest.empty();
    if (options) return refuse("it takes no arguments, only a plan on standard input");
    if (::isatty(STDIN_FILENO)) return refuse("it needs a plan on standard input");
    // The results own standard output: anything the game prints goes to standard error instead.
    const int results = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (results < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return refuse("standard output is not open");
    auto served = scenarios::serveMatchWorker(STDIN_FILENO, results);
    ::close(results);
    if (!served) return refuse(served.error().message);
    return 0;
}

}  // namespace app
