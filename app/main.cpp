// decider: the program. Parses the command line and runs the requested command.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/fairness_command.h"
#include "app/game_app.h"
#include "app/simulate_command.h"
#include "app/tour/tour_command.h"
#include "engine/core/core.h"
#include "engine/render/render.h"
#include "game/core/LevelManager.h"
#include "game/core/ServiceWorld.h"

namespace {

bool displayAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

int runApp(const app::CommandLine& cl, std::uint64_t seed) {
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
    if (cl.seed) decider::LevelManager::Instance()->SetNextMatchSeed(cl.seed);

    if (headless) {
        eng::HeadlessOptions options;
        options.ticks = cl.ticks.value_or(60);
        if (cl.screenshot) options.capturePng = *cl.screenshot;
        auto frame = eng::runHeadless(game.world(), options);
        if (!frame) {
            eng::logError("headless run: ", frame.error().message);
            return 1;
        }
        eng::logInfo("headless run: ", options.ticks, " ticks, ", game.world().clock().time(),
                     " s of game time");
        return 0;
    }
    eng::WindowLoopOptions options;
    options.window.title = "Decider";
    options.onOpen = [&game](eng::WindowTarget& target) {
        game.device().vibration->setWindow(target.window());
    };
    options.onFrame = [&game] { game.device().vibration->advanceFrame(); };
    const int rc = eng::runWindowLoop(game.world(), options);
    game.device().vibration->setWindow(nullptr);
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::parseCommandLine(args);
    if (!parsed) {
        std::cerr << "decider: " << parsed.error().message << "\n\n" << app::helpText();
        return 2;
    }
    const app::CommandLine& cl = *parsed;
    if (cl.help) {
        std::cout << app::helpText();
        return 0;
    }
    if (cl.command == "simulate") return app::runSimulateCommand(cl);
    if (cl.command == "fairness") return app::runFairnessCommand(cl);
    if (cl.command == "tour") return app::tour::runTourCommand(cl);
    if (!cl.command.empty()) {
        std::cerr << "decider: unknown command '" << cl.command << "'\n\n" << app::helpText();
        return 2;
    }
    const std::uint64_t seed = cl.seed.value_or(eng::Random::freshSeed());
    eng::logInfo("random seed ", std::hex, seed, std::dec);
    try {
        return runApp(cl, seed);
    } catch (const std::exception& e) {
        // A packaging fault (a missing template, say) that nothing on the way up could handle.
        eng::logError("decider stopped: ", e.what());
        return 1;
    }
}
