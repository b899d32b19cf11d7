// The program's command line: a command word and the options every command takes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace app {

struct CommandLine {
    std::string command;  // "" = the app in a window
    bool help = false;
    bool headless = false;
    bool verbose = false;  // trace start-up (each service as it initialises)
    bool dev = false;      // boot with the developer console
    std::optional<std::uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> config;      // an in-house configuration read in place of the packaged one
    std::optional<std::uint64_t> ticks;     // headless run length
    std::optional<std::string> screenshot;  // headless: write the last frame here (PNG)
    std::vector<std::string> rest;          // command-specific arguments, in order
};

eng::Result<CommandLine> parseCommandLine(const std::vector<std::string>& args);
// Seeds are written and read as hexadecimal digits, dashes ignored ("7F3A-21C9").
std::optional<std::uint64_t> parseSeed(const std::string& text);
// --ticks: a whole number from 1, digits only.
std::optional<std::uint64_t> parseTickCount(const std::string& text);
// A whole number as one token: an optional '-' and digits, nothing else (no spaces, no '+'),
// that fits a long.
std::optional<long> parseWholeNumber(std::string_view text);
// Why a file cannot be written at `path` ("" when it can): it exists as something other than a
// regular file (a folder, a device, a FIFO, a socket, or a link to one of them).
std::string outputFileProblem(const std::filesystem::path& path);
// The same for a folder of output: it exists as something other than a folder.
std::string outputFolderProblem(const std::filesystem::path& path);
// "unknown option '--tiks' (did you mean --ticks?)": `known` are the options that would have
// been taken where `arg` stands.
eng::Error unknownOption(const std::string& arg, std::initializer_list<const char*> known);
std::string helpText();
// An argument error as the program prints it: "decider COMMAND: message" and a line that
// points to the command's help, instead of the whole help.
std::string usageError(const std::string& command, const std::string& message);

// Walks a command's own options (CommandLine::rest) in order, reading their values.
class OptionReader {
public:
    explicit OptionReader(const std::vector<std::string>& args) : args_(args) {}
    // Moves to the next option; false when there are no more.
    bool next();
    const std::string& option() const { return args_[at_]; }
    // The option's value (the next argument); an error naming the option when there is none
    // or when it is not UTF-8 text.
    eng::Result<std::string> value(const char* what = "a value");
    // A file or folder the command will write: any bytes a path may hold, refused when it
    // already names something that is not a regular file (a folder for outputFolder).
    eng::Result<std::string> outputFile(const char* what = "a file name");
    eng::Result<std::string> outputFolder(const char* what = "a folder");
    // A whole number from lo to hi, inclusive.
    eng::Result<long> number(long lo, long hi);
    // Any whole number that fits a long; the caller says which ones mean something.
    eng::Result<long> number();
    // Seconds from lo to hi, fractions allowed.
    eng::Result<double> seconds(double lo, double hi);

private:
    const std::vector<std::string>& args_;
    std::size_t at_ = 0;
    bool started_ = false;
};

}  // namespace app
