// decider: the program. Parses the command line and runs the requested command.
#include <SDL_hints.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/events_command.h"
#include "app/fairness_command.h"
#include "app/match_worker_command.h"
#include "app/simulate_command.h"
#include "app/tour/tour_command.h"
#include "app/tournament_command.h"
#include "app/video_command.h"
#include "app/video_worker.h"
#include "boot/command_line.h"
#include "boot/game_app.h"
#include "boot/stop_signals.h"
#include "engine/core/core.h"
#include "engine/render/render.h"
#include "game/core/LevelManager.h"
#include "game/core/Platform.h"
#include "game/core/ServiceWorld.h"

namespace {

// A variable that is set but empty counts as no display, the same as one that is unset.
bool displayAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

int runApp(const app::CommandLine& cl, std::uint64_t seed) {
    // A missing display turns a windowed start into a headless run, which then follows the same
    // tick limit and exit codes as --headless.
    const bool headless = cl.headless || !displayAvailable();
    if (!cl.headless && headless) eng::logInfo("no display: running headless");
    if (cl.verbose)
        decider::ServiceWorld::SetInitObserver(
            [](const std::string& name) { std::cout << "init " << name << "\n"; });

    auto created = app::GameApp::create(cl, seed, headless);
    if (!created) {
        eng::logError(created.error().message);
        return 1;
    }
    app::GameApp& game = *created.value();
    if (auto booted = game.boot(); !booted) {
        eng::logError("boot failed: ", booted.error().message);
        return 1;
    }
    // Only an explicit --seed also fixes the next match; a fresh seed goes to GameApp::create
    // alone.
    if (cl.seed) decider::LevelManager::Instance()->SetNextMatchSeed(cl.seed);
    if (auto* platform = decider::Platform::Get()) platform->playMatchBatch = app::playMatchBatchInWorkers;
    if (decider::PlatformServices* platform = decider::Platform::Get())
        platform->startMatchVideo = [program = app::thisProgram()](const decider::MatchVideoJob& job) {
            return app::startVideoWorker(program, job);
        };

    if (headless) {
        eng::HeadlessOptions options;
        options.ticks = cl.ticks.value_or(60);
        if (cl.screenshot) options.capturePng = *cl.screenshot;
        // The clock may have advanced before this point, so the run is measured as a difference,
        // not as the clock's total.
        const std::uint64_t before = game.world().clock().tickCount();
        // The callback lets SIGINT or SIGTERM end the run early; the signal is then looked up
        // again below to choose the exit code.
        auto frame = eng::runHeadless(game.world(), options, [] { return app::stopSignal() != 0; });
        const std::uint64_t ran = game.world().clock().tickCount() - before;
        if (!frame) {
            // The run itself stands; only its picture is missing.
            eng::logInfo("headless run: ", ran, " ticks, ", game.world().clock().time(), " s of game time");
            eng::logError("headless run: ", frame.error().message);
            return 1;
        }
        if (app::stopSignal() != 0) {
            eng::logInfo("headless run: stopped by ", app::stopSignalName(), " after ", ran, " of ",
                         options.ticks, " ticks");
            // The shell convention for a run ended by a signal: SIGINT (2) gives 130 and SIGTERM
            // (15) gives 143.
            return 128 + app::stopSignal();
        }
        eng::logInfo("headless run: ", ran, " ticks, ", game.world().clock().time(), " s of game time");
        return 0;
    }
    eng::WindowLoopOptions options;
    options.window.title = "Decider";
    options.window.vsync = true;  // where the driver has it; the loop caps at 60 fps anyway
    // Vibration needs a window, which exists only once the loop has opened it. The pointer is
    // taken back after the loop.
    options.onOpen = [&game](eng::WindowTarget& target) {
        game.device().vibration->setWindow(target.window());
    };
    options.onFrame = [&game] {
        game.device().vibration->advanceFrame();
        // Asks the renderer to close instead of leaving at once, so the loop returns normally and
        // the steps after it still run.
        if (app::stopSignal() != 0)
            if (auto* renderer = game.world().system<eng::Renderer>()) renderer->requestClose();
    };
    // The sound device opens once the first frame is shown; the start-up benchmark may ask
    // for a line on standard output at that moment.
    const char* report = std::getenv("DECIDER_REPORT_FIRST_FRAME");
    // Runs after each presented frame but acts only on the first; the flag lives in the lambda,
    // which is why it is mutable.
    options.onPresented = [&game, report = report && *report == '1', first = true]() mutable {
        if (!first) return;
        first = false;
        if (report) std::cout << "first frame presented" << std::endl;
        game.openAudio();
    };
    const int rc = eng::runWindowLoop(game.world(), options);
    // Clears the pointer given in onOpen, so vibration does not keep a window beyond the loop that
    // ran it.
    game.device().vibration->setWindow(nullptr);
    if (app::stopSignal() != 0) eng::logInfo("stopped by ", app::stopSignalName());
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::parseCommandLine(args);
    if (!parsed) {
        // The command word, when there is one, points to its own help.
        std::string command;
        // Parsing failed, so there is no CommandLine to ask and the raw first argument stands in:
        // "simulate --ticks x" names simulate, while "--headless simulate --ticks x" names no
        // command.
        if (!args.empty() && !args[0].starts_with("-")) command = args[0];
        std::cerr << app::usageError(command, parsed.error().message);
        return 2;
    }
    const app::CommandLine& cl = *parsed;
    // SDL would take SIGINT and SIGTERM for an event queue that headless commands never read.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Comes before the command dispatch, so --help with any command prints this general text and
    // runs nothing.
    if (cl.help) {
        std::cout << app::helpText();
        return 0;
    }
    if (cl.command == "simulate") return app::runSimulateCommand(cl);
    if (cl.command == "fairness") return app::runFairnessCommand(cl);
    if (cl.command == "tour") return app::tour::runTourCommand(cl);
    if (cl.command == "events") return app::runEventsCommand(cl);
    if (cl.command == "tournament") return app::runTournamentCommand(cl);
    if (cl.command == "video") return app::runVideoCommand(cl);
    if (cl.command == "match-worker") return app::runMatchWorkerCommand(cl);
    if (!cl.command.empty()) {
        std::cerr << app::usageError("", "unknown command '" + cl.command + "'");
        return 2;
    }
    // Reached only without a command word; the commands above have returned by now and do not get
    // these handlers from here.
    app::installStopSignals();
    const std::uint64_t seed = cl.seed.value_or(eng::Random::freshSeed());
    // Logged in hexadecimal, the form --seed reads, so a run with a fresh seed can be started
    // again with the same one.
    eng::logInfo("random seed ", std::hex, seed, std::dec);
    try {
        return runApp(cl, seed);
    } catch (const std::exception& e) {
        // A packaging fault (a missing template, say) that nothing on the way up could handle.
        eng::logError("decider stopped: ", e.what());
        return 1;
    }
}
