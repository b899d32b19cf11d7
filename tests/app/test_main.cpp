// The app tests' own main: the tour stages and the app's batch player start their match workers
// as `this-program match-worker`, and in these tests this program is the test binary.
#include <SDL_hints.h>
#include <gtest/gtest.h>

#include <string>

#include "app/match_worker_command.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "match-worker") {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        app::CommandLine cl;
        cl.command = "match-worker";
        return app::runMatchWorkerCommand(cl);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
