// The program's command line: a command word and the options every command takes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace app {

struct CommandLine {
    std::string command;  // "" = the app in a window
    bool help = false;
    bool headless = false;
    bool verbose = false;  // trace start-up (each service as it initialises)
    std::optional<std::uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> ticks;  // headless run length
    std::optional<std::string> screenshot;  // headless: write the last frame here (PNG)
    std::vector<std::string> rest;       // command-specific arguments, in order
};

eng::Result<CommandLine> parseCommandLine(const std::vector<std::string>& args);
// Seeds are written and read as hexadecimal digits, dashes ignored ("7F3A-21C9").
std::optional<std::uint64_t> parseSeed(const std::string& text);
std::string helpText();

}  // namespace app
