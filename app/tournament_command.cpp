/*
 * Plays tournaments from the command line and prints one as text or JSON or, with --runs, plays
 * many and tests how evenly the titles fall. runTournamentCommand loads the catalogue, parses the
 * options against it, creates the Tournament objects and gives them to playTournaments. That loop
 * asks them which matches are due, plays those in worker processes and records the scores until
 * nothing is due. The bracket, tables and champion live in Tournament; the code here feeds it
 * scores and reads it back. playMatchBatchWith uses the same workers for a running app and returns
 * bare scores.
 */
#include "app/tournament_command.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/video_worker.h"
#include "engine/core/log.h"
#include "engine/resources/resource_roots.h"
#include "scenarios/match/match.h"

namespace app {
namespace {

using decider::Tournament;
using decider::TournamentPlay;

// The cast matters: std::tolower is undefined for negative values, and the bytes of accented UTF-8
// letters are negative where char is signed. Folding goes byte by byte, so a multi-byte letter is
// not folded as one letter.
std::string folded(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string trimmed(const std::string& s) {
    // A blank string has no first character to keep and returns before the length is worked out.
    // For "  Ada " the first kept index is 2 and the last is 4, so the length is 3.
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// At most `bytes` of `s`, never cutting a UTF-8 sequence in two.
std::string cut(const std::string& s, std::size_t bytes) {
    // Past this line s[bytes] exists and is the first byte left out. If it is a UTF-8 continuation
    // byte, the loop steps back to the start of that letter: "Curaçao" cut at 5 bytes would split
    // the two-byte ç, so it becomes "Cura".
    if (s.size() <= bytes) return s;
    while (bytes > 0 && (static_cast<unsigned char>(s[bytes]) & 0xC0) == 0x80) --bytes;
    return s.substr(0, bytes);
}

// Worker processes by default: one per core this process may run on (taskset counts).
int coresAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    // hardware_concurrency may return 0 when the count is unknown; at least one worker is needed.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string gameName(int game) {
    return game == decider::kTournamentMixedGame ? "mixed games" : scenarios::modeName(game, false);
}

std::string decisionName(decider::TournamentDecision d) {
    switch (d) {
        case decider::TournamentDecision::Pending:
            return "pending";
        case decider::TournamentDecision::Score:
            return "score";
        case decider::TournamentDecision::Bye:
            return "bye";
        case decider::TournamentDecision::GoldenGoal:
            return "golden goal";
        case decider::TournamentDecision::Lot:
            return "lot";
    }
    // Reached only by a value outside the enum. With no default case above, a compiler can warn
    // about an enumerator that has no name yet.
    return "pending";
}

std::string stageName(decider::TournamentStage s) {
    return s == decider::TournamentStage::Group    ? "group"
           : s == decider::TournamentStage::League ? "league"
                                                   : "knockout";
}

// The regularised upper incomplete gamma function Q(a, x), by its series below a + 1 and its
// continued fraction above.
double upperGamma(double a, double x) {
    // Q(a, 0) is 1, and returning here keeps log(x) away from zero and negative input.
    if (x <= 0) return 1.0;
    // The common factor x^a * e^-x / Gamma(a), kept as a logarithm so that its parts do not
    // overflow for large a or x.
    const double lead = -x + a * std::log(x) - std::lgamma(a);
    // The series gives the lower part, so the result is one minus it. For a = 1, x = 1 the terms 1
    // + 1/2 + 1/6 + ... sum to 1.718; times e^-1 that is 0.632, which leaves 0.368.
    if (x < a + 1) {
        double term = 1.0 / a, sum = term;
        for (int n = 1; n < 1000 && std::fabs(term) > std::fabs(sum) * 1e-15; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        // Rounding can push the difference just below zero, hence the max.
        return std::max(0.0, 1.0 - sum * std::exp(lead));
    }
    // Lentz's method: c and d are running ratios of the fraction, and tiny replaces a value too
    // close to zero before it is divided by.
    constexpr double tiny = 1e-300;
    double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < tiny) d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        // Once a factor is this close to 1, further ones no longer change h. For a = 1, x = 3 that
        // happens in the first pass: h is 1/3, the lead is 3e^-3, and the result is e^-3, about
        // 0.050.
        if (std::fabs(delta - 1) < 1e-15) break;
    }
    return std::exp(lead) * h;
}

// A one-line bar on stderr, so stdout carries nothing but the result. When not shown it still
// counts but prints nothing.
class Progress {
public:
    // At least 1, because draw() divides by the total and a knockout of one entrant has no
    // matches.
    Progress(bool shown, int expected) : shown_(shown), expected_(std::max(1, expected)) { draw(); }
    void step() {
        ++done_;
        draw();
    }
    void finish() {
        // Blanks out the bar so that later output starts on an empty line. The bar takes 55
        // columns besides its two numbers, so 70 blanks cover it while those have up to 15 digits
        // together.
        if (shown_) std::cerr << "\r" << std::string(70, ' ') << "\r" << std::flush;
    }

private:
    void draw() {
        if (!shown_) return;
        constexpr int kWidth = 40;
        // Golden-goal periods come on top of the matches counted at the start.
        const int total = std::max(expected_, done_);
        // The total is at least done_, so filled stays within kWidth and the count of dots below
        // cannot go negative. With 5 of 15 matches done, 5 * 40 / 15 gives 13 marks and 27 dots.
        const int filled = done_ * kWidth / total;
        std::cerr << "\r  [" << std::string(static_cast<std::size_t>(filled), '#')
                  << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << done_ << "/"
                  << total << " matches " << std::flush;
    }
    bool shown_;
    int expected_;
    int done_ = 0;
};

// The matches of a whole tournament, golden-goal periods aside.
int matchesOf(const decider::TournamentSettings& s) {
    // A knockout match removes one entrant, so n - 1 leave a champion. Each group of four plays 6
    // matches, and n / 2 entrants go on to a knockout of n / 2 - 1. In a league each pair meets
    // once. For 16 entrants that makes 15, 31 and 120.
    const int n = static_cast<int>(s.entrants.size());
    switch (s.format) {
        case decider::TournamentFormat::Knockout:
            return n - 1;
        case decider::TournamentFormat::Groups:
            return 6 * (n / 4) + n / 2 - 1;
        case decider::TournamentFormat::League:
            return n * (n - 1) / 2;
    }
    return n;
}

std::string scoreText(const Tournament& t, const decider::TournamentMatch& m) {
    std::ostringstream out;
    // Must come first: the bye marker is not an entrant, so there is no away name to look up and
    // no score to show.
    if (m.away == decider::kTournamentBye) {
        out << t.EntrantName(m.home) << ": bye";
        return out.str();
    }
    out << t.EntrantName(m.home) << " " << m.homeScore << " - " << m.awayScore << " "
        << t.EntrantName(m.away);
    if (!m.goldenGoals.empty()) {
        out << ", golden goal";
        for (const decider::TournamentPeriod& p : m.goldenGoals)
            out << " " << p.homeScore << "-" << p.awayScore;
    }
    // A lot is drawn after golden-goal periods, so the parts build on each other: "A 1 - 1 B,
    // golden goal 0-0, then a drawn lot: A go through". The winner is spelled out just for these
    // two decisions, where the match score does not tell it.
    if (m.decision == decider::TournamentDecision::Lot) out << ", then a drawn lot";
    if (m.decision == decider::TournamentDecision::GoldenGoal ||
        m.decision == decider::TournamentDecision::Lot)
        out << ": " << t.EntrantName(m.winner) << " go through";
    return out.str();
}

}  // namespace

// Returns the catalogue's own spelling rather than the one typed, so the rest of the program sees
// one form of a name. Case and outer blanks are ignored in the argument, and countries are
// searched before avatars.
std::optional<std::string> EntrantCatalogue::find(const std::string& name) const {
    const std::string key = folded(trimmed(name));
    for (const auto* list : {&countries, &avatars})
        for (const std::string& n : *list)
            if (folded(n) == key) return n;
    return std::nullopt;
}

eng::Result<EntrantCatalogue> loadEntrantCatalogue() {
    const eng::ResourceRoots roots = eng::ResourceRoots::installed();
    EntrantCatalogue out;
    for (const char* file : {"Catalogues/Country.json", "Catalogues/Avatar.json"}) {
        auto text = roots.readText(file);
        if (!text) return eng::Error{"the catalogues cannot be read: " + text.error().message};
        // With exceptions switched off, text that is not JSON comes back as a discarded value,
        // which the next test turns into an error.
        const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_discarded() || !j.contains("Items"))
            return eng::Error{std::string(file) + " is not a catalogue"};
        // The continent filters refer to items by Id, so names are indexed first.
        std::map<int, std::string> byId;
        for (const auto& item : j["Items"]) byId[item.value("Id", 0)] = item.value("Name", "");
        const bool countries = std::string(file).find("Country") != std::string::npos;
        for (const auto& item : j["Items"])
            (countries ? out.countries : out.avatars).push_back(item.value("Name", ""));
        // Only the country file's filters become continents. Ids that match no item are skipped,
        // and a filter left with none still appears, as an empty list.
        if (countries && j.contains("Filters"))
            for (const auto& filter : j["Filters"]) {
                auto& names = out.continents[filter.value("Name", "")];
                for (const auto& id : filter.value("ItemIDs", nlohmann::json::array()))
                    if (byId.count(id.get<int>())) names.push_back(byId[id.get<int>()]);
            }
    }
    return out;
}

// The loop only collects values and checks each by itself. Whatever depends on several options
// waits until after it, so options may come in any order. Names are resolved here, so the settings
// returned hold catalogue spellings.
eng::Result<TournamentOptions> parseTournamentOptions(const CommandLine& cl,
                                                      const EntrantCatalogue& catalogue) {
    TournamentOptions o;
    o.jobs = coresAvailable();
    // Optional, so that an option given as an empty text or as 0 still differs from one not given
    // at all.
    std::optional<std::string> entrants, continent;
    std::optional<long> random;
    bool formatGiven = false, modeGiven = false;
    o.settings.time = 45;
    OptionReader r(cl.rest);
    while (r.next()) {
        const std::string arg = r.option();
        if (arg == "--entrants") {
            auto v = r.value("names separated by commas");
            if (!v) return v.error();
            entrants = *v;
        } else if (arg == "--random") {
            // No bounds here: the upper limit is the size of the pool, which is known only once
            // --continent has been read.
            auto n = r.number();
            if (!n) return n.error();
            random = *n;
        } else if (arg == "--continent") {
            auto v = r.value("a continent");
            if (!v) return v.error();
            continent = *v;
        } else if (arg == "--format") {
            auto v = r.value("knockout, groups or league");
            if (!v) return v.error();
            auto f = decider::ParseTournamentFormat(*v);
            if (!f) return eng::Error{"--format: '" + *v + "' is not knockout, groups or league"};
            o.settings.format = *f;
            formatGiven = true;
        } else if (arg == "--mode") {
            auto v = r.value("1 to 6 or mixed");
            if (!v) return v.error();
            const auto n = parseWholeNumber(*v);
            if (folded(*v) == "mixed") {
                o.settings.game = decider::kTournamentMixedGame;
            } else if (n && *n >= 1 && *n <= scenarios::kModeCount) {
                o.settings.game = static_cast<int>(*n);
            } else {
                return eng::Error{"--mode: '" + *v + "' is not a game 1 to 6 or mixed"};
            }
            modeGiven = true;
        } else if (arg == "--time") {
            auto n = r.number(1, 3600);
            if (!n) return n.error();
            o.settings.time = static_cast<int>(*n);
        } else if (arg == "--json") {
            o.json = true;
        } else if (arg == "--jobs") {
            auto n = r.number(1, 256);
            if (!n) return n.error();
            o.jobs = static_cast<int>(*n);
        } else if (arg == "--runs") {
            auto n = r.number(1, 100000);
            if (!n) return n.error();
            o.runs = static_cast<int>(*n);
        } else {
            // --seed has no branch above because its value arrives in cl.seed.
            return unknownOption(arg, {"--entrants", "--random", "--continent", "--format", "--mode",
                                       "--time", "--seed", "--json", "--jobs", "--runs"});
        }
    }
    if (!formatGiven) return eng::Error{"--format is required (knockout, groups or league)"};
    if (!modeGiven) return eng::Error{"--mode is required (1 to 6 or mixed)"};
    // Equal means both or neither were given; exactly one is wanted.
    if (entrants.has_value() == random.has_value())
        return eng::Error{"give either --entrants NAMES or --random N"};
    if (continent && !random) return eng::Error{"--continent goes with --random N"};
    // The draw of the entrants below starts from this seed too, so repeating a seed with the same
    // options repeats the line-up.
    o.settings.seed = cl.seed.value_or(scenarios::freshMatchSeed());
    if (entrants) {
        std::vector<std::string> parts;
        std::stringstream list(*entrants);
        for (std::string part; std::getline(list, part, ',');) parts.push_back(part);
        // std::getline yields no empty piece after a final comma, so "Spain,Italy," would pass as
        // two names. The added empty part makes it fail as an empty name.
        if (!entrants->empty() && entrants->back() == ',') parts.emplace_back();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const std::string name = trimmed(parts[i]);
            if (name.empty()) return eng::Error{"--entrants: an empty name in '" + *entrants + "'"};
            // Some countries hold a comma of their own ("Virgin Islands, British").
            if (i + 1 < parts.size())
                if (auto joined = catalogue.find(name + ", " + trimmed(parts[i + 1]))) {
                    // The pair is tried before the single name, so a longer name wins when the
                    // catalogue holds both.
                    o.settings.entrants.push_back(*joined);
                    // The next part was the second half of this name and must not be read as an
                    // entrant of its own.
                    ++i;
                    continue;
                }
            auto known = catalogue.find(name);
            if (!known) return eng::Error{"--entrants: '" + name + "' is not a country or avatar"};
            o.settings.entrants.push_back(*known);
        }
    } else {
        // A copy, since it is shuffled and shortened below. Avatars are not in the pool; they
        // enter only by name through --entrants.
        std::vector<std::string> pool = catalogue.countries;
        if (continent) {
            auto it = std::find_if(catalogue.continents.begin(), catalogue.continents.end(),
                                   [&](const auto& c) { return folded(c.first) == folded(*continent); });
            if (it == catalogue.continents.end()) {
                std::string known;
                for (const auto& [name, list] : catalogue.continents)
                    known += (known.empty() ? "" : ", ") + name;
                return eng::Error{"--continent: '" + *continent + "' is not one of " + known};
            }
            pool = it->second;
        }
        // Without the upper limit, resize() below would grow the pool with empty names.
        if (*random < 0 || *random > static_cast<long>(pool.size()))
            return eng::Error{"--random: " + std::to_string(*random) + " countries asked for, " +
                              std::to_string(pool.size()) + " there"};
        // The draw has a stream of its own, derived from the tournament seed. The whole pool is
        // shuffled and then shortened, so for one seed and pool --random 4 gives the first four
        // entrants of --random 8.
        eng::Random draw(
            decider::TournamentStreamSeed(o.settings.seed, decider::tournament_stream::kEntrants, 0, 0));
        draw.shuffle(pool);
        pool.resize(static_cast<std::size_t>(*random));
        o.settings.entrants = pool;
    }
    // Comes last because it needs the entrants, format and game together. The --runs path takes
    // Create's value without a test of its own, so settings that cannot be played have to stop
    // here.
    if (auto problem = decider::TournamentSettingsProblem(o.settings)) return eng::Error{*problem};
    return o;
}

// Each pass plays what is due across the tournaments and records it, which makes the next matches
// or golden-goal periods due. Pooling the tournaments gives the workers bigger batches than one
// round of one tournament would. The pointers must stay valid throughout, and on an error the
// scores already recorded stay in the tournaments.
eng::Result<void> playTournaments(std::vector<Tournament*> tournaments, int jobs,
                                  const std::function<void()>& onPlayed) {
    while (true) {
        // Every play due now, gathered by what a worker plan shares: the game and whether it
        // is a golden-goal period.
        std::map<std::pair<int, bool>, std::vector<std::pair<Tournament*, TournamentPlay>>> due;
        for (Tournament* t : tournaments)
            for (const TournamentPlay& p : t->NextPlays()) due[{p.mode, p.goldenGoal()}].push_back({t, p});
        if (due.empty()) return {};
        for (const auto& [key, plays] : due) {
            scenarios::WorkerPlan plan;
            plan.base.mode = key.first;
            plan.base.goldenGoal = key.second;
            // One plan has one length of play, taken from its first match. Tournaments passed
            // together must therefore agree on the time for a given game and kind of play.
            plan.base.time = plays.front().second.time;
            plan.matches = static_cast<int>(plays.size());
            plan.jobs = jobs;
            // Holds a reference to plays, which lives in due and so outlasts this plan.
            plan.seedOf = [&plays](int i) { return plays[static_cast<std::size_t>(i)].second.seed; };
            // One slot per match, filled by index as workers report; a slot still empty afterwards
            // means the match was not played.
            std::vector<std::optional<scenarios::MatchResult>> results(plays.size());
            std::vector<std::string> faults;
            scenarios::playInWorkers(
                plan,
                [&](int i, const std::optional<scenarios::MatchResult>& m) {
                    results[static_cast<std::size_t>(i)] = m;
                },
                &faults);
            // Recorded in the plan's order, so the outcome does not hang on which worker was first.
            for (std::size_t i = 0; i < plays.size(); ++i) {
                const auto& [t, play] = plays[i];
                if (!results[i]) {
                    std::string why = faults.empty() ? "the match failed" : faults.front();
                    return eng::Error{t->EntrantName(play.home) + " v " + t->EntrantName(play.away) + " (" +
                                      decider::TournamentCode(play.seed) + ") could not be played: " + why};
                }
                if (auto recorded = t->Record(play, results[i]->homeScore, results[i]->awayScore); !recorded)
                    return recorded.error();
                // Called while recording, so the progress bar moves in bursts as batches end, not
                // as single matches do.
                if (onPlayed) onPlayed();
            }
        }
    }
}

// Starts the workers from this program's own file, whereas playTournaments sets no program in its
// plans.
std::vector<std::optional<std::pair<int, int>>> playMatchBatchInWorkers(
    int mode, int time, bool goldenGoal, const std::vector<std::uint64_t>& seeds,
    const std::function<void()>& progress) {
    return playMatchBatchWith(thisProgram(), mode, time, goldenGoal, seeds, progress);
}

std::vector<std::optional<std::pair<int, int>>> playMatchBatchWith(const std::filesystem::path& program,
                                                                   int mode, int time, bool goldenGoal,
                                                                   const std::vector<std::uint64_t>& seeds,
                                                                   const std::function<void()>& progress) {
    // Slot i belongs to seeds[i], whatever order the workers finish in. An empty slot tells the
    // caller that the match has no score.
    std::vector<std::optional<std::pair<int, int>>> out(seeds.size());
    // Without a file to start there is no fallback: every slot is returned empty and the log says
    // why.
    if (program.empty()) {
        eng::logError("tournament matches: this program's own file cannot be told, so no worker can start");
        return out;
    }
    scenarios::WorkerPlan plan;
    plan.base.mode = mode;
    plan.base.time = time;
    plan.base.goldenGoal = goldenGoal;
    plan.matches = static_cast<int>(seeds.size());
    plan.jobs = coresAvailable();
    plan.seedOf = [&seeds](int i) { return seeds[static_cast<std::size_t>(i)]; };
    // The app has threads (sound, video, decoders) and their locks: a fork of it could hang.
    plan.program = program;
    // Behind the app's own frames, as its video workers are.
    plan.niceness = 10;
    std::vector<std::string> faults;
    scenarios::playInWorkers(
        plan,
        [&](int i, const std::optional<scenarios::MatchResult>& m) {
            if (m) out[static_cast<std::size_t>(i)] = std::make_pair(m->homeScore, m->awayScore);
            // Also called for a match that came back without a result, so a caller's count does
            // not stall on failures.
            if (progress) progress();
        },
        &faults);
    // Faults go to the log only; the caller sees them as empty slots.
    for (const std::string& fault : faults) eng::logError("tournament matches: ", fault);
    return out;
}

// Works on a tournament at any point: matches still to come are listed as pairings, and the
// champion line appears only once there is one.
std::string tournamentText(const Tournament& t) {
    const decider::TournamentSettings& s = t.Settings();
    std::ostringstream out;
    out << "Tournament " << t.Code() << ": " << s.entrants.size() << " entrants, "
        << decider::TournamentFormatName(s.format) << ", " << gameName(s.game) << ", " << s.time << "'\n";
    for (std::size_t g = 0; g < t.Groups().size(); ++g) {
        out << "  " << Tournament::GroupName(static_cast<int>(g)) << ":";
        for (int e : t.Groups()[g]) out << (e == t.Groups()[g].front() ? " " : ", ") << t.EntrantName(e);
        out << "\n";
    }
    for (const decider::TournamentRound& r : t.Rounds()) {
        out << "\n" << r.name << " (" << scenarios::modeName(r.mode, false) << ")\n";
        for (const decider::TournamentMatch& m : r.matches) {
            out << "  ";
            if (m.group >= 0) out << Tournament::GroupName(m.group) << "  ";
            // A match that was played but is not yet decided, such as a draw awaiting its golden
            // goal, shows its score rather than a bare pairing.
            if (!m.decided() && !m.played)
                out << t.EntrantName(m.home) << " v " << t.EntrantName(m.away);
            else
                out << scoreText(t, m);
            out << "\n";
        }
    }
    for (const decider::TournamentTable& table : t.Tables()) {
        // The widths follow the rows below: 26 is the two-space indent plus the 24 of the name,
        // and the headings then take 3, 3, 3, 3, 4, 4 and 5 columns like the numbers under them.
        out << "\n"
            << std::left << std::setw(26) << table.name << std::right << "  P  W  D  L  GF  GA  Pts\n";
        int place = 0;
        for (const decider::TableRow& row : table.rows) {
            std::string name = std::to_string(++place) + " " + t.EntrantName(row.entrant);
            name = cut(name, 25);
            out << "  " << std::left << std::setw(24) << name << std::right << std::setw(3) << row.played
                << std::setw(3) << row.won << std::setw(3) << row.drawn << std::setw(3) << row.lost
                << std::setw(4) << row.goalsFor << std::setw(4) << row.goalsAgainst << std::setw(5)
                << row.points << (row.byLot ? "  (place by lot)" : "") << "\n";
        }
    }
    // A league has no knockout round and gets no bracket. After a group stage, the group rounds
    // are passed over in the loop below.
    bool knockout = false;
    for (const decider::TournamentRound& r : t.Rounds())
        knockout |= r.stage == decider::TournamentStage::Knockout;
    if (knockout) {
        out << "\nBracket\n";
        for (const decider::TournamentRound& r : t.Rounds()) {
            if (r.stage != decider::TournamentStage::Knockout) continue;
            // The indent of 2 and the name's 16 make the 18 blanks that start a continuation line.
            // With 8 matches, the fifth begins the second line.
            out << "  " << std::left << std::setw(16) << r.name << std::right;
            for (std::size_t i = 0; i < r.matches.size(); ++i) {
                const decider::TournamentMatch& m = r.matches[i];
                auto name = [&](int e) {
                    const std::string n = e == decider::kTournamentBye ? "(bye)" : t.EntrantName(e);
                    // A star marks the winner. An entrant with a bye gets none, having beaten
                    // nobody.
                    return e == m.winner && m.away != decider::kTournamentBye ? "*" + n : n;
                };
                // Four pairs a line, so a big draw still reads as columns.
                out << (i == 0       ? ""
                        : i % 4 == 0 ? "\n" + std::string(18, ' ')
                                     : " | ")
                    << name(m.home) << " v " << name(m.away);
            }
            out << "\n";
        }
    }
    // Tests that there is a champion, not its index, so entrant 0 counts as well.
    if (t.Champion()) {
        out << "\nChampion: " << t.EntrantName(*t.Champion()) << "\n";
    }
    return out.str();
}

// Entrants are written by name, not index. What does not exist yet is either null (the away side
// of a bye, a winner, the champion) or left out (the code of a bye, scores before play, golden
// goals), so a reader has to allow for both.
std::string tournamentJson(const Tournament& t) {
    const decider::TournamentSettings& s = t.Settings();
    nlohmann::json j;
    j["code"] = t.Code();
    j["format"] = decider::TournamentFormatName(s.format);
    // Both sides are wrapped because the conditional needs one type; a reader gets either the text
    // "mixed" or the game's number.
    j["game"] = s.game == decider::kTournamentMixedGame ? nlohmann::json("mixed") : nlohmann::json(s.game);
    j["time"] = s.time;
    j["entrants"] = s.entrants;
    nlohmann::json groups = nlohmann::json::array();
    for (std::size_t g = 0; g < t.Groups().size(); ++g) {
        nlohmann::json names = nlohmann::json::array();
        for (int e : t.Groups()[g]) names.push_back(t.EntrantName(e));
        groups.push_back({{"name", Tournament::GroupName(static_cast<int>(g))}, {"entrants", names}});
    }
    j["groups"] = groups;
    nlohmann::json rounds = nlohmann::json::array();
    for (const decider::TournamentRound& r : t.Rounds()) {
        nlohmann::json matches = nlohmann::json::array();
        for (const decider::TournamentMatch& m : r.matches) {
            nlohmann::json jm;
            jm["home"] = t.EntrantName(m.home);
            jm["away"] = m.away == decider::kTournamentBye ? nlohmann::json(nullptr)
                                                           : nlohmann::json(t.EntrantName(m.away));
            if (m.group >= 0) jm["group"] = Tournament::GroupName(m.group);
            if (m.away != decider::kTournamentBye) jm["code"] = decider::TournamentCode(m.seed);
            if (m.played) {
                jm["home_score"] = m.homeScore;
                jm["away_score"] = m.awayScore;
            }
            nlohmann::json golden = nlohmann::json::array();
            // Each period has a seed of its own and so its own code, apart from the match's.
            for (const decider::TournamentPeriod& p : m.goldenGoals)
                golden.push_back({{"code", decider::TournamentCode(p.seed)},
                                  {"home_score", p.homeScore},
                                  {"away_score", p.awayScore}});
            if (!golden.empty()) jm["golden_goals"] = golden;
            jm["decided_by"] = decisionName(m.decision);
            // A negative index means that there is no winner yet.
            jm["winner"] = m.winner >= 0 ? nlohmann::json(t.EntrantName(m.winner)) : nlohmann::json(nullptr);
            matches.push_back(jm);
        }
        rounds.push_back(
            {{"name", r.name}, {"stage", stageName(r.stage)}, {"mode", r.mode}, {"matches", matches}});
    }
    j["rounds"] = rounds;
    nlohmann::json tables = nlohmann::json::array();
    for (const decider::TournamentTable& table : t.Tables()) {
        nlohmann::json rows = nlohmann::json::array();
        for (const decider::TableRow& row : table.rows)
            rows.push_back({{"entrant", t.EntrantName(row.entrant)},
                            {"played", row.played},
                            {"won", row.won},
                            {"drawn", row.drawn},
                            {"lost", row.lost},
                            {"goals_for", row.goalsFor},
                            {"goals_against", row.goalsAgainst},
                            {"points", row.points},
                            {"by_lot", row.byLot}});
        tables.push_back({{"name", table.name}, {"rows", rows}});
    }
    j["tables"] = tables;
    j["champion"] = t.Champion() ? nlohmann::json(t.EntrantName(*t.Champion())) : nlohmann::json(nullptr);
    return j.dump();
}

// The chance of a chi-square value at least this large when the titles really are evenly spread,
// which is Q(dof / 2, chi2 / 2). For 2 degrees of freedom and a value of 6 that is Q(1, 3), about
// 0.050. A single entrant leaves 0 degrees and nothing to test, hence 1.
double chiSquareP(double chi2, int dof) {
    if (dof <= 0) return 1.0;
    return std::clamp(upperGamma(dof / 2.0, chi2 / 2.0), 0.0, 1.0);
}

// Returns 0 when everything was played, 1 when the catalogues cannot be read or a match fails, and
// 2 for bad arguments. Results go to stdout and messages to stderr.
int runTournamentCommand(const CommandLine& cl) {
    auto catalogue = loadEntrantCatalogue();
    if (!catalogue) {
        std::cerr << "decider tournament: " << catalogue.error().message << "\n";
        return 1;
    }
    auto options = parseTournamentOptions(cl, *catalogue);
    if (!options) {
        std::cerr << usageError("tournament", options.error().message);
        return 2;
    }
    if (!cl.verbose) eng::setLogLevel(eng::LogLevel::Error);
    const TournamentOptions& o = *options;
    // The bar redraws itself with carriage returns, which would clutter a log file, so it shows
    // only on a terminal.
    const bool bar = ::isatty(STDERR_FILENO) == 1;
    // The parser accepts --runs from 1 up, so 0 means that it was not given.
    if (o.runs == 0) {
        auto t = Tournament::Create(o.settings);
        if (!t) {
            std::cerr << usageError("tournament", t.error().message);
            return 2;
        }
        Progress progress(bar, matchesOf(o.settings));
        auto played = playTournaments({&*t}, o.jobs, [&] { progress.step(); });
        progress.finish();
        if (!played) {
            std::cerr << "decider tournament: " << played.error().message << "\n";
            return 1;
        }
        // Printed only after the last match, so a failed tournament leaves stdout empty.
        std::cout << (o.json ? tournamentJson(*t) + "\n" : tournamentText(*t)) << std::flush;
        return 0;
    }
    // Many tournaments of the same entrants, each of its own seed: who takes the titles.
    std::vector<Tournament> runs;
    for (int i = 0; i < o.runs; ++i) {
        decider::TournamentSettings s = o.settings;
        // The seed depends on the main seed and the run's number, not on how many runs there are,
        // so run 5 is the same tournament in a series of 10 or 1000. The mask keeps the low 32
        // bits: 0x123456789 becomes 0x23456789.
        s.seed = decider::TournamentStreamSeed(o.settings.seed, decider::tournament_stream::kRuns,
                                               static_cast<std::uint64_t>(i), 0) &
                 0xFFFFFFFFull;
        runs.push_back(std::move(Tournament::Create(s).value()));
    }
    std::vector<Tournament*> all;
    // Taken only once the vector is complete: a push_back that reallocates would leave earlier
    // pointers dangling.
    for (Tournament& t : runs) all.push_back(&t);
    Progress progress(bar, matchesOf(o.settings) * o.runs);
    auto played = playTournaments(all, o.jobs, [&] { progress.step(); });
    progress.finish();
    if (!played) {
        std::cerr << "decider tournament: " << played.error().message << "\n";
        return 1;
    }
    const std::size_t n = o.settings.entrants.size();
    std::vector<int> titles(n, 0);
    // playTournaments has returned without error, so no match is due in any run and each has its
    // champion. The index is the entrant's place in the settings, which the runs share.
    for (const Tournament& t : runs) ++titles[static_cast<std::size_t>(*t.Champion())];
    const double expected = static_cast<double>(o.runs) / static_cast<double>(n);
    double chi2 = 0;
    // With 800 runs and 8 entrants, 100 titles each are expected; an entrant with 120 adds 20 * 20
    // / 100 = 4 to the sum.
    for (int c : titles) chi2 += (c - expected) * (c - expected) / expected;
    // One less than the entrants, because the titles must add up to the number of runs.
    const int dof = static_cast<int>(n) - 1;
    const double p = chiSquareP(chi2, dof);
    if (o.json) {
        nlohmann::json j;
        j["runs"] = o.runs;
        j["titles"] = titles;
        j["chi_square"] = chi2;
        j["degrees_of_freedom"] = dof;
        j["p"] = p;
        std::cout << j.dump() << "\n";
        return 0;
    }
    std::cout << o.runs << " tournaments (" << decider::TournamentFormatName(o.settings.format) << ", "
              << gameName(o.settings.game) << ", " << o.settings.time << "'), titles per entrant position:\n";
    // Names are cut to 23 bytes in a column of 24, which leaves a gap before the count.
    for (std::size_t i = 0; i < n; ++i)
        std::cout << "  " << std::setw(2) << i + 1 << "  " << std::left << std::setw(24)
                  << cut(o.settings.entrants[i], 23) << std::right << std::setw(6) << titles[i] << "\n";
    // A p below 0.01 means that so uneven a spread would come up in fewer than 1 of 100 series if
    // the entrants were equally likely to win. The verdict is only printed; the exit code stays 0
    // either way.
    std::cout << std::fixed << std::setprecision(2) << "chi-square " << chi2 << " on " << dof
              << " degrees of freedom, p = " << std::setprecision(3) << p << ": "
              << (p >= 0.01 ? "uniform at the 1% level" : "not uniform at the 1% level") << "\n";
    return 0;
}

}  // namespace app
