/*
 * Turns the program's arguments into a CommandLine, or into an eng::Error that says which argument
 * is wrong. parseCommandLine takes the common options out wherever they stand, names the first
 * plain word as the command and leaves the other arguments, in order, in rest; checkedCommandLine
 * then applies the rules that need the whole line. OptionReader is a cursor over a list of
 * arguments: next() moves to an option, and the value readers consume the argument after it, so
 * next() has to come first. The parse functions below are strict and give nullopt for text they do
 * not accept in full, which the callers turn into a message. Output paths are checked by kind
 * before they are accepted, and helpText holds the manual.
 */
#include "boot/command_line.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/core/utf8.h"

namespace app {
namespace {

// Edits (insert, delete, change, swap two neighbours) from a to b.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the number of edits from the first i characters of a to the first j of b, so the
    // answer ends up in the last corner. The whole table is kept because a swap looks back two
    // rows.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    // Against an empty string the only way is to delete all i characters, or, in the row below, to
    // insert all j.
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Delete, insert, or change; the comparison adds 1 only when the two characters
            // differ, so equal ones cost nothing.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            // Two neighbours in the wrong order count as one edit, not two: for "--sede" against
            // "--seed" the last cell takes d[4][4] + 1 = 1. The tests on i and j come first, as
            // the indexes minus 2 would otherwise wrap below zero.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// What `path` names once links are followed; nullopt when nothing is there (a new file, or a
// dangling link, which writing replaces).
std::optional<mode_t> existingKind(const std::filesystem::path& path) {
    // stat, unlike lstat, follows links, so a link to a folder counts as a folder. Every failure
    // of the call gives nullopt, whatever its reason, and the two callers then report no problem.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    // The mode also carries permission bits; the mask leaves the type alone, so that it can be
    // compared with S_IFREG and S_IFDIR.
    return st.st_mode & S_IFMT;
}

// The words carry their own article because they are set straight after "is" in the messages of
// outputFileProblem and outputFolderProblem.
std::string kindName(mode_t kind) {
    switch (kind) {
        case S_IFDIR:
            return "a folder";
        case S_IFCHR:
        case S_IFBLK:
            return "a device";
        case S_IFIFO:
            return "a FIFO";
        case S_IFSOCK:
            return "a socket";
        case S_IFREG:
            return "a file";
        default:
            return "not a regular file";
    }
}

}  // namespace

// Accepts an optional '-' and then digits, nothing else: no '+', spaces or trailing text. Leading
// zeros are allowed but count towards the length limit.
std::optional<long> parseWholeNumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    // Nineteen digits come to at most 9,999,999,999,999,999,999, which is below 2^64, so the sum
    // in the loop cannot wrap and the range can be checked once afterwards. A lone "-" is empty by
    // now and is refused here.
    if (text.empty() || text.size() > 19) return std::nullopt;
    unsigned long long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<unsigned long long>(c - '0');
    }
    const auto max = static_cast<unsigned long long>(std::numeric_limits<long>::max());
    // The negative side reaches one further than the positive: with a 64-bit long,
    // 9223372036854775808 passes only with a minus sign.
    if (n > max + (negative ? 1 : 0)) return std::nullopt;
    // The lowest long has no positive counterpart, so it is returned directly; converting max + 1
    // to long and negating it would not give a proper value.
    if (negative) return n == max + 1 ? std::numeric_limits<long>::min() : -static_cast<long>(n);
    return static_cast<long>(n);
}

// An empty string means no problem. A path that names nothing passes, since the file can be new.
// Only the kind is looked at, not whether permissions allow writing.
std::string outputFileProblem(const std::filesystem::path& path) {
    const auto kind = existingKind(path);
    if (!kind || *kind == S_IFREG) return "";
    return path.string() + " is " + kindName(*kind) + ", not a file that can be written";
}

// The counterpart for folders: a missing one passes here too, and a regular file is refused.
std::string outputFolderProblem(const std::filesystem::path& path) {
    const auto kind = existingKind(path);
    if (!kind || *kind == S_IFDIR) return "";
    return path.string() + " is " + kindName(*kind) + ", not a folder";
}

// Builds the error for an option that is not in known, with the nearest known one as a hint:
// "--tick" is one edit from "--ticks" and gets the suggestion. Arguments without a leading "--"
// get the plain message.
eng::Error unknownOption(const std::string& arg, std::initializer_list<const char*> known) {
    std::string message = "unknown option '" + arg + "'";
    const char* closest = nullptr;
    std::size_t best = 3;  // more edits than two is another word, not a slip
    if (arg.starts_with("--"))
        for (const char* option : known)
            if (const std::size_t d = editDistance(arg, option); d < best) {
                // The comparison is strict, so of two options equally near the one listed first in
                // known is suggested.
                best = d;
                closest = option;
            }
    if (closest) message += std::string(" (did you mean ") + closest + "?)";
    return eng::Error{message};
}

// Reads a match code as a hexadecimal number, in upper or lower case. Dashes are skipped wherever
// they stand, so "7F3A-21C9" and "7f3a21c9" both give 0x7F3A21C9.
std::optional<std::uint64_t> parseSeed(const std::string& text) {
    std::uint64_t value = 0;
    int digits = 0;
    for (char c : text) {
        if (c == '-') continue;
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                  : -1;
        // Sixteen hex digits fill the 64 bits exactly; a seventeenth would push the first one out,
        // so it is refused, even when the leading digits are zeros.
        if (d < 0 || ++digits > 16) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(d);
    }
    // Without this, an empty text or one made of dashes alone would pass as seed 0.
    if (digits == 0) return std::nullopt;
    return value;
}

// Gives a count from 1 up. The limit of 19 digits keeps the sum below 2^64, as in
// parseWholeNumber, so no overflow check is needed.
std::optional<std::uint64_t> parseTickCount(const std::string& text) {
    // Digits only: strtoull would take "-1" as 2^64 - 1 and " 5" or "+5" as well.
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Zero ticks is refused with the same nullopt as bad text; the caller's message, "a whole
    // number from 1", covers both.
    if (n == 0) return std::nullopt;
    return n;
}

// Gives the complete text with its final newline. For the command "tour" it starts "decider tour:
// " and points to 'decider tour --help'; an empty command stands for the window app and leaves the
// name out.
std::string usageError(const std::string& command, const std::string& message) {
    const std::string program = command.empty() ? "decider" : "decider " + command;
    return program + ": " + message + "\nsee '" + program + " --help'\n";
}

namespace {

// What the options mean together, once all are read.
eng::Result<CommandLine> checkedCommandLine(CommandLine cl) {
    // The window app takes no options beyond the common ones: a slip must not start it.
    if (cl.command.empty() && !cl.rest.empty())
        return unknownOption(cl.rest.front(), {"--help", "--headless", "--verbose", "--seed", "--data-dir",
                                               "--screenshot", "--ticks", "--config", "--dev"});
    // The target is checked while the line is still being parsed, so a folder given by mistake is
    // reported before any work is done. This applies under every command, as --screenshot is read
    // as a common option.
    if (cl.screenshot)
        if (std::string problem = outputFileProblem(*cl.screenshot); !problem.empty())
            return eng::Error{"--screenshot: " + problem};
    return cl;
}

}  // namespace

// Stops at the first bad argument and returns its error. When an option is repeated the last value
// wins. The common options are recognised after the command as well, so they never reach rest.
eng::Result<CommandLine> parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the argument after the option, or nullopt at the end of the line. It does not
        // look at a leading dash: in "--data-dir --dev" the folder is "--dev" and the developer
        // switch stays off.
        auto needValue = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            (void)what;
            // Moves the loop's own index, so that the value is not read again as an argument of
            // its own.
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--verbose") {
            cl.verbose = true;
        } else if (a == "--dev") {
            cl.dev = true;
        } else if (a == "--seed") {
            auto v = needValue("seed");
            if (!v) return eng::Error{"--seed needs a value"};
            // parseSeed's nullopt goes straight into the field, where the next line tells it apart
            // from a valid seed of 0.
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
            // Only a word with no unrecognised argument before it can be the command. In "simulate
            // --home Spain", simulate lands here and the other two go to rest; in "--home Spain"
            // both go to rest, and checkedCommandLine reports --home as unknown.
            cl.command = a;
        } else {
            // The order matters: a value must stay right behind its option.
            cl.rest.push_back(a);
        }
    }
    return checkedCommandLine(std::move(cl));
}

bool OptionReader::next() {
    // The first call stays on the starting argument and later ones step on. A value reader leaves
    // at_ on the value it consumed, so one step from there reaches the next option.
    if (started_) ++at_;
    started_ = true;
    return at_ < args_.size();
}

// Consumes the argument after the current option. An empty value counts as missing, and a leading
// dash is allowed, which lets number() accept "-5". The text in what completes the message, as in
// "--jobs needs a number". On failure at_ does not move.
eng::Result<std::string> OptionReader::value(const char* what) {
    if (at_ + 1 >= args_.size() || args_[at_ + 1].empty()) return eng::Error{option() + " needs " + what};
    // The values end up in names, labels and JSON, which hold text only.
    if (!eng::utf8::isValid(args_[at_ + 1])) return eng::Error{option() + ": the value is not UTF-8 text"};
    return args_[++at_];
}

// Does not go through value(), so a path need not be UTF-8. It can name a new file or an existing
// regular one, which is left untouched here.
eng::Result<std::string> OptionReader::outputFile(const char* what) {
    if (at_ + 1 >= args_.size() || args_[at_ + 1].empty()) return eng::Error{option() + " needs " + what};
    // Taken before at_ moves on, so that the message below names the option and not its value.
    const std::string name = option();
    const std::string& path = args_[++at_];
    if (std::string problem = outputFileProblem(path); !problem.empty())
        return eng::Error{name + ": " + problem};
    return path;
}

// Works as outputFile does, with the folder check. The folder is not created here, so the caller
// has to expect a path that does not exist yet.
eng::Result<std::string> OptionReader::outputFolder(const char* what) {
    if (at_ + 1 >= args_.size() || args_[at_ + 1].empty()) return eng::Error{option() + " needs " + what};
    const std::string name = option();
    const std::string& path = args_[++at_];
    if (std::string problem = outputFolderProblem(path); !problem.empty())
        return eng::Error{name + ": " + problem};
    return path;
}

// Both bounds are included. A value outside them and a text that is no number get the same
// message, which states the range.
eng::Result<long> OptionReader::number(long lo, long hi) {
    const std::string name = option();
    auto text = value("a number");
    if (!text) return text.error();
    const std::optional<long> n = parseWholeNumber(*text);
    // The test for an empty n has to come first, since the two comparisons read its value.
    if (!n || *n < lo || *n > hi)
        return eng::Error{name + ": '" + *text + "' is not a whole number from " + std::to_string(lo) +
                          " to " + std::to_string(hi)};
    return *n;
}

// For options without a range of their own; the limits of long still apply through
// parseWholeNumber.
eng::Result<long> OptionReader::number() {
    const std::string name = option();
    auto text = value("a number");
    if (!text) return text.error();
    const std::optional<long> n = parseWholeNumber(*text);
    if (!n) return eng::Error{name + ": '" + *text + "' is not a whole number"};
    return *n;
}

// Reads a decimal number of seconds with both bounds included. The text is checked by hand first
// and only then given to strtod.
eng::Result<double> OptionReader::seconds(double lo, double hi) {
    const std::string name = option();
    auto text = value("a number of seconds");
    if (!text) return text.error();
    const std::string& v = *text;
    // Digits with at most one point, an optional '-' first: strtod alone would also take
    // spaces, '+', exponents, hexadecimal and "inf".
    const std::string_view digits = std::string_view(v).substr(v.starts_with('-') ? 1 : 0);
    // At least one digit is required, so "." and "-" fail, while "5." and ".5" pass.
    const bool plain =
        std::count(digits.begin(), digits.end(), '.') <= 1 &&
        std::any_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
    char* end = nullptr;
    // strtod runs only on plain text, so end stays null otherwise; the test of plain in the next
    // line has to come before *end is read.
    const double s = plain ? std::strtod(v.c_str(), &end) : 0;
    // strtod follows the C locale: where the decimal sign is a comma it stops at the point, and
    // *end then refuses the value instead of cutting 2.5 to 2. The range test is written as a
    // negation so that a NaN would fail it too.
    if (!plain || *end != '\0' || !(s >= lo && s <= hi))
        return eng::Error{name + ": '" + v + "' is not a number of seconds from " +
                          std::to_string(static_cast<long>(lo)) + " to " +
                          std::to_string(static_cast<long>(hi))};
    return s;
}

// A raw string, printed with its line breaks and columns as they stand here. The defaults, ranges
// and option names in it are plain text with no link to the parsing code, so a change to an option
// has to be made in both places.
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
                         play (default: the stored one within the time editor's bounds,
                         45 at first)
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
  tournament             play a whole tournament headless, every match in worker processes;
                         print each round, the tables, the bracket and the champion
      --entrants NAMES   countries or avatars by name, separated by commas (4 to 64)
      --random N         N countries drawn from the tournament's code instead
      --continent NAME   with --random: only that continent's countries
      --format F         knockout (byes when the count is not a power of two), groups (of
                         four, 8 to 64 entrants in a multiple of 4, top two go through) or
                         league (everyone plays everyone once, 3 to 8 entrants)
      --mode N|mixed     the game of every match, or mixed: each round drawn from the six
      --time T           match time, as for simulate (default 45); a knockout match that ends
                         level goes to golden-goal periods of the same length, up to three,
                         then a drawn lot
      --seed CODE        the tournament's code: the same entrants, format, game and time
                         replay the same draw, matches and champion (default: a fresh one)
      --jobs J           worker processes (default: one per core this process may use)
      --runs R           play R tournaments of their own codes, drawn from --seed, and test
                         the titles per entrant position for uniformity (chi-square)
      --json             print the tournament (or the runs' figures) as one JSON object
  video                  render the match of a code offscreen (countdown, match, goal banners,
                         result popup) as an MP4 video (H.264, AAC) with the match's own sound
      --mode N, --night  as for simulate
      --seed CODE        the match code (required)
      --time T           match time, as for simulate
      --home NAME        slot 0, as for simulate; --away NAME: slot 1
      --music TRACK      the music: a track's name or number in place of the match's own, or none
      --swap             slots 0 and 1 exchanged, as "Swap and replay" plays them
      --out FILE.mp4     the video to write (required; written beside it, then renamed into place)
      --size WxH         picture size, even sides (default 720x1280)
      --fps 30|60        frames per second (default 30)
                         a progress bar is drawn on standard error when it is a terminal;
                         --data-dir DIR plays DIR's participants without writing DIR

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
  --dev                  boot with the developer console (its floating button; once hidden,
                         holding the top-left corner for 3 s brings it back)
  -h, --help             show this help

In the window: Escape is Back (closes the top popup, pauses a match, asks to quit on the
menu); F11 toggles full screen.

Exit codes: 0 done, 2 bad arguments, 1 could not be done (README.md lists them per command).
)";
}

}  // namespace app
