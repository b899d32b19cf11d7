// decider: the program. Parses the command line and runs the requested command.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/core/core.h"

namespace {

// Headless: tick the world and leave; the window loop replaces this when a display exists.
int runHeadless(const app::CommandLine& cl, std::uint64_t seed) {
    eng::World world(seed);
    const std::uint64_t ticks = cl.ticks.value_or(60);
    world.runTicks(ticks);
    eng::logInfo("headless run: ", ticks, " ticks, ", world.clock().time(), " s of game time");
    return 0;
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
    if (!cl.command.empty()) {
        std::cerr << "decider: unknown command '" << cl.command << "'\n\n" << app::helpText();
        return 2;
    }
    const std::uint64_t seed = cl.seed.value_or(eng::Random::freshSeed());
    eng::logInfo("random seed ", std::hex, seed, std::dec);
    return runHeadless(cl, seed);
}
