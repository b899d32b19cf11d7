/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, or into an
 * error naming the option at fault. Options known here are taken wherever they stand; the rest is
 * kept in order for the command to interpret. The help text repeats option names and defaults by
 * hand, so a change to either belongs in both places.
 */
#include "app/command_line.h"

#include <cctype>
#include <stdexcept>

namespace app {

// Each digit moves the value up by four bits, so 7F3A-21C9 gives 0x7F3A21C9. Empty text, dashes
// alone or any other character give nullopt.
std::optional<std::uint64_t> parseSeed(const std::string& text) {
    std::uint64_t value = 0;
    int digits = 0;
    for (char c : text) {
        if (c == '-') continue;
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                  : -1;
        // Sixteen digits fill 64 bits, so a seventeenth is refused before the value can overflow;
        // leading zeros count too.
        if (d < 0 || ++digits > 16) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(d);
    }
    if (digits == 0) return std::nullopt;
    return value;
}

eng::Result<CommandLine> parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Holds i by reference, so taking a value also moves the loop past it. The next argument
        // is taken whatever it looks like, a leading dash included.
        auto needValue = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            (void)what;
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--verbose") {
            cl.verbose = true;
        } else if (a == "--seed") {
            auto v = needValue("seed");
            if (!v) return eng::Error{"--seed needs a value"};
            cl.seed = parseSeed(*v);
            if (!cl.seed) return eng::Error{"--seed: '" + *v + "' is not a match code (hex digits, e.g. 7F3A-21C9)"};
        } else if (a == "--data-dir") {
            auto v = needValue("data-dir");
            if (!v || v->empty()) return eng::Error{"--data-dir needs a folder"};
            cl.dataDir = *v;
        } else if (a == "--screenshot") {
            auto v = needValue("screenshot");
            if (!v || v->empty()) return eng::Error{"--screenshot needs a file name"};
            cl.screenshot = *v;
        } else if (a == "--ticks") {
            auto v = needValue("ticks");
            if (!v) return eng::Error{"--ticks needs a number"};
            try {
                std::size_t used = 0;
                cl.ticks = std::stoull(*v, &used);
                // stoull stops at the first character it cannot use: for "60x" it reads 2 of 3,
                // and this throw leads to the same error as text without a number.
                if (used != v->size()) throw std::invalid_argument("trailing");
            } catch (const std::exception&) {
                return eng::Error{"--ticks: '" + *v + "' is not a whole number"};
            }
        } else if (cl.command.empty() && cl.rest.empty() && !a.starts_with("-")) {
            // Only a word ahead of every unrecognised argument can be the command: in "--json
            // events" both go to rest and command stays empty.
            cl.command = a;
        } else {
            cl.rest.push_back(a);
        }
    }
    return cl;
}

std::string helpText() {
    return R"(Usage: decider [COMMAND] [OPTIONS]

Settles a contest between two participants by letting their icons play it out in short
football-themed physics games.

Commands:
  (none)                 start the app in a window

Options (every command):
  --headless             no window and no sound device; tick as fast as possible
  --ticks N              headless: run N ticks (1/60 s each) and exit (default 60)
  --screenshot FILE      headless: write the last frame to FILE (PNG)
  --verbose              print each service as it initialises
  --seed CODE            seed the random engine (hex digits, e.g. 7F3A-21C9)
  --data-dir DIR         keep the user's data in DIR instead of the XDG data folder
  -h, --help             show this help
)";
}

}  // namespace app
