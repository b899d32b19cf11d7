#include "boot/command_line.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace app {

std::optional<std::uint64_t> parseSeed(const std::string& text) {
    std::uint64_t value = 0;
    int digits = 0;
    for (char c : text) {
        if (c == '-') continue;
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                  : -1;
        if (d < 0 || ++digits > 16) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(d);
    }
    if (digits == 0) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> parseTickCount(const std::string& text) {
    // Digits only: strtoull would take "-1" as 2^64 - 1 and " 5" or "+5" as well.
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (n == 0) return std::nullopt;
    return n;
}

std::string usageError(const std::string& command, const std::string& message) {
    const std::string program = command.empty() ? "decider" : "decider " + command;
    return program + ": " + message + "\nsee '" + program + " --help'\n";
}

eng::Result<CommandLine> parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
            if (!cl.seed)
                return eng::Error{"--seed: '" + *v + "' is not a match code (hex digits, e.g. 7F3A-21C9)"};
        } else if (a == "--data-dir") {
            auto v = needValue("data-dir");
            if (!v || v->empty()) return eng::Error{"--data-dir needs a folder"};
            cl.dataDir = *v;
        } else if (a == "--config") {
            auto v = needValue("config");
            if (!v || v->empty()) return eng::Error{"--config needs a file"};
            cl.config = *v;
        } else if (a == "--screenshot") {
            auto v = needValue("screenshot");
            if (!v || v->empty()) return eng::Error{"--screenshot needs a file name"};
            cl.screenshot = *v;
        } else if (a == "--ticks") {
            auto v = needValue("ticks");
            if (!v) return eng::Error{"--ticks needs a number"};
            cl.ticks = parseTickCount(*v);
            if (!cl.ticks) return eng::Error{"--ticks: '" + *v + "' is not a whole number from 1"};
        } else if (cl.command.empty() && cl.rest.empty() && !a.starts_with("-")) {
            cl.command = a;
        } else {
            cl.rest.push_back(a);
        }
    }
    return cl;
}

bool OptionReader::next() {
    if (started_) ++at_;
    started_ = true;
    return at_ < args_.size();
}

eng::Result<std::string> OptionReader::value(const char* what) {
    if (at_ + 1 >= args_.size() || args_[at_ + 1].empty()) return eng::Error{option() + " needs " + what};
    return args_[++at_];
}

eng::Result<long> OptionReader::number(long lo, long hi) {
    const std::string name = option();
    auto text = value("a number");
    if (!text) return text.error();
    const std::string& v = *text;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || n < lo || n > hi)
        return eng::Error{name + ": '" + v + "' is not a whole number from " + std::to_string(lo) + " to " +
                          std::to_string(hi)};
    return n;
}

eng::Result<long> OptionReader::number() {
    const std::string name = option();
    auto text = value("a number");
    if (!text) return text.error();
    const std::string& v = *text;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE) return eng::Error{name + ": '" + v + "' is not a whole number"};
    return n;
}

eng::Result<double> OptionReader::seconds(double lo, double hi) {
    const std::string name = option();
    auto text = value("a number of seconds");
    if (!text) return text.error();
    const std::string& v = *text;
    char* end = nullptr;
    const double s = std::strtod(v.c_str(), &end);
    if (*end != '\0' || !(s >= lo && s <= hi))
        return eng::Error{name + ": '" + v + "' is not a number of seconds from " +
                          std::to_string(static_cast<long>(lo)) + " to " +
                          std::to_string(static_cast<long>(hi))};
    return s;
}

std::string helpText() {
    return R"(Usage: decider [COMMAND] [OPTIONS]

Settles a contest between two participants by letting their icons play it out in short
football-themed physics games.

Commands:
  (none)                 start the app in a window
  simulate               play one match headless through the real flow; print each goal with
                         its minute and scorer, the final score, the winner and the match code
      --mode N           the game mode (1: the circle arena)
      --night            mode 1 in its night variant
      --seed CODE        replay the match with this code (default: a fresh one)
      --time T           match time: T minutes on the match clock, each one second of
                         play (default: the stored one, 45 at first)
      --home NAME        slot 0: a country or avatar by name, else just the name
      --away NAME        slot 1, the same
      --json             print the match as one JSON object
      --screenshot FILE  also save the arena mid-match (PNG)
      --shot-at S        with --screenshot: S seconds into the match (default: half time)
  fairness               play many seeded matches in parallel; print each slot's win share and
                         the draw share with 95% intervals, and the goals per match
      --mode N, --night  as for simulate
      --matches M        how many matches (default 2000)
      --seed CODE        where the matches' seeds start (default 1), so a run can be repeated
      --time T           match time, as for simulate (default 45)
      --jobs J           worker processes (default: one per core)
                         a progress bar is drawn on standard error when it is a terminal
      --json             print the figures as one JSON object
      --png FILE         also draw the shares and the goals-per-match distribution
  tour                   render every screen, popup, notice and arena state headless, one PNG
                         each, and a README.md listing them
      --out DIR          where the pictures go (made when missing)
      --only TEXT        only the pictures whose file name contains TEXT (README.md kept)
      --size WxH         picture size (default 720x1280, the 1080x1920 layout at 2/3)
  events                 print the usage events recorded on this machine, newest last
                         (nothing is sent anywhere; the newest 10,000 are kept)
      --json             print them as one JSON array
      --clear            empty the record

Options (every command):
  --headless             no window and no sound device; tick as fast as possible
  --ticks N              headless: run N ticks (1/60 s each, N from 1) and exit (default 60);
                         SIGINT or SIGTERM stops the run early
  --screenshot FILE      headless: write the last frame to FILE (PNG)
  --verbose              print each service as it initialises
  --seed CODE            seed the random engine and the first match (a match code, e.g. 7F3A-21C9)
  --data-dir DIR         keep the user's data in DIR instead of the XDG data folder
                         (simulate uses a temporary one unless given one; fairness reads DIR
                         without writing it; tour always uses temporary ones)
  --config FILE          read the in-house configuration from FILE instead of the packaged one
                         (a downloaded one in the data folder still comes first)
  -h, --help             show this help

In the window: Escape is Back (closes the top popup, pauses a match, asks to quit on the
menu); F11 toggles full screen.

Exit codes: 0 done, 2 bad arguments, 1 could not be done (README.md lists them per command).
)";
}

}  // namespace app
