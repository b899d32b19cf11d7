/*
 * Reads the simulate command's options into a match request, plays the match and prints it as text
 * or as one line of JSON. The option readers answer in three ways: an error, true for an option
 * they took, or false to let the next reader try. Results go to standard output and complaints to
 * standard error, so the output can be piped.
 */
#include "app/simulate_command.h"

#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace app {

using scenarios::MatchGoal;
using scenarios::MatchResult;

std::string matchText(const MatchResult& m) {
    std::ostringstream out;
    out << scenarios::modeName(m.mode, m.night) << ", " << m.time << "'   match code " << m.code << "\n";
    int home = 0, away = 0;
    // The score is rebuilt goal by goal, so each line shows it as it stood after that goal. An own
    // goal counts for its `slot` like any other.
    for (const MatchGoal& g : m.goals) {
        (g.slot == 0 ? home : away)++;
        std::string minute = std::to_string(g.minute) + "'";
        // Pads to three characters so the scores line up: "7'" gets one space, "45'" none. Longer
        // ones such as "100'" are left as they are, and the check keeps the unsigned subtraction
        // from wrapping.
        if (minute.size() < 3) minute.insert(0, 3 - minute.size(), ' ');
        out << "  " << minute << "  " << home << "-" << away << "  " << (g.slot == 0 ? m.home : m.away)
            << (g.ownGoal ? " (own goal)" : "") << "\n";
    }
    if (m.goals.empty()) out << "  no goals\n";
    out << "Final: " << m.home << " " << m.homeScore << " - " << m.awayScore << " " << m.away << "\n";
    const std::string w = m.winner();
    out << (w == "draw" ? std::string("Draw") : "Winner: " + (w == "home" ? m.home : m.away)) << "\n";
    out << "Match code: " << m.code << "\n";
    return out.str();
}

std::string matchJson(const MatchResult& m) {
    // Made an array from the start, so a match without goals gives [] and not null.
    nlohmann::ordered_json goals = nlohmann::ordered_json::array();
    for (const MatchGoal& g : m.goals)
        goals.push_back({{"minute", g.minute}, {"slot", g.slot}, {"own_goal", g.ownGoal}});
    // The ordered type keeps the keys as written here; the plain json type would sort them by
    // name.
    const nlohmann::ordered_json j = {
        {"mode", m.mode},
        {"night", m.night},
        {"code", m.code},
        {"time", m.time},
        {"home", {{"name", m.home}, {"score", m.homeScore}}},
        {"away", {{"name", m.away}, {"score", m.awayScore}}},
        {"winner", m.winner()},
        {"goals", goals},
    };
    // Names come from the user's data; one that is not UTF-8 text is shown with replacement
    // characters rather than stopping the report.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

eng::Result<bool> readMatchOption(OptionReader& reader, scenarios::MatchRequest& request, bool& modeGiven) {
    const std::string& arg = reader.option();
    if (arg == "--mode") {
        // Any whole number: checkMode says which modes there are, the same for 0 as for 7.
        auto n = reader.number();
        if (!n) return n.error();
        // Checked while still in the wide type, so a huge number is refused before the cast to int
        // could change it.
        if (*n < 1 || *n > scenarios::kModeCount)
            return eng::Error{"there is no mode " + std::to_string(*n) + " (modes are 1 to " +
                              std::to_string(scenarios::kModeCount) + ")"};
        request.mode = static_cast<int>(*n);
        modeGiven = true;
    } else if (arg == "--night") {
        request.night = true;
    } else if (arg == "--time") {
        auto n = reader.number(1, 3600);
        if (!n) return n.error();
        request.time = static_cast<int>(*n);
    } else {
        // Not an error: the option is left for the caller to try elsewhere.
        return false;
    }
    return true;
}

eng::Result<bool> readNameOption(OptionReader& reader, scenarios::MatchRequest& request) {
    const std::string& arg = reader.option();
    if (arg != "--home" && arg != "--away") return false;
    auto v = reader.value("a name");
    if (!v) return v.error();
    (arg == "--home" ? request.home : request.away) = *v;
    return true;
}

eng::Result<SimulateOptions> parseSimulateOptions(const CommandLine& cl) {
    SimulateOptions o;
    bool modeGiven = false;
    OptionReader r(cl.rest);
    while (r.next()) {
        auto common = readMatchOption(r, o.request, modeGiven);
        if (!common) return common.error();
        if (*common) continue;
        auto named = readNameOption(r, o.request);
        if (!named) return named.error();
        if (*named) continue;
        const std::string arg = r.option();
        if (arg == "--json") {
            o.json = true;
        } else if (arg == "--shot-at") {
            auto s = r.seconds(0, 3600);
            if (!s) return s.error();
            o.request.shotAt = *s;
        } else {
            return unknownOption(arg, {"--mode", "--night", "--time", "--home", "--away", "--json",
                                       "--shot-at", "--seed", "--data-dir", "--screenshot"});
        }
    }
    // These checks wait until all options are read, since they may come in any order.
    if (!modeGiven) return eng::Error{"--mode is required"};
    if (o.request.shotAt && !cl.screenshot) return eng::Error{"--shot-at needs --screenshot FILE"};
    // Compared only when --time was given; otherwise the request carries no length to compare
    // with. With --time 45, a shot at 44.9 passes and one at 45 is refused.
    if (o.request.shotAt && o.request.time && *o.request.shotAt >= *o.request.time)
        return eng::Error{"--shot-at must be before the match's end (" + std::to_string(*o.request.time) +
                          " s)"};
    // A given seed makes the choice repeatable; without one each run draws a fresh seed.
    o.request.seed = cl.seed.value_or(scenarios::freshMatchSeed());
    if (cl.dataDir) o.request.dataDir = *cl.dataDir;
    o.request.dev = cl.dev;
    if (cl.screenshot) o.request.screenshot = *cl.screenshot;
    return o;
}

int runSimulateCommand(const CommandLine& cl) {
    auto options = parseSimulateOptions(cl);
    if (!options) {
        std::cerr << usageError("simulate", options.error().message);
        return 2;
    }
    // The goals are the output; the app's running commentary is not (its warnings would name
    // files of its own, such as a picture's temporary name).
    if (!cl.verbose) eng::setLogLevel(eng::LogLevel::Error);
    scenarios::MatchError error;
    auto match = scenarios::playMatch(options->request, &error);
    if (!match) {
        std::cerr << "decider simulate: " << error.message << "\n";
        return error.kind == scenarios::MatchError::Kind::Failed ? 1 : 2;
    }
    // matchText ends with its own line break and the JSON does not, hence the added one. The flush
    // puts the match out before a picture error below is written.
    std::cout << (options->json ? matchJson(*match) + "\n" : matchText(*match)) << std::flush;
    if (!match->screenshotError.empty()) {
        std::cerr << "decider simulate: " << match->screenshotError << "\n";
        return 1;
    }
    return 0;
}

}  // namespace app
