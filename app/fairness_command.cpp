/*
 * Plays a batch of seeded matches in worker processes and reports whether home or away wins more
 * often than chance allows. parseFairnessOptions builds the request, playFairness hands it to the
 * workers and sums their results in a FairnessTally, and the text, JSON and PNG writers each read
 * that finished tally. They share wilson95 for the intervals, and text and JSON also share the
 * significance test, so the outputs agree on the figures. Shares are taken over matches played;
 * failed matches are counted apart and never enter them.
 */
#include "app/fairness_command.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/simulate_command.h"
#include "engine/core/log.h"
#include "engine/image/image.h"
#include "engine/render/font_cache.h"

namespace app {
namespace {

// The SplitMix64 step: its shifts and multiplications make inputs that differ by one give
// unrelated outputs. The unsigned arithmetic is meant to wrap.
std::uint64_t splitmix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::string matchesText(int n) {
    return std::to_string(n) + (n == 1 ? " match" : " matches");
}

class ProgressBar {
public:
    // Draws at once, so the bar is visible before the first match has finished.
    explicit ProgressBar(int total) : total_(total), start_(std::chrono::steady_clock::now()) { draw(0); }
    void draw(int done) {
        constexpr int kWidth = 40;
        // With 500 of 2000 done, 500 * 40 / 2000 fills 10 of the 40 cells. A total of zero shows a
        // full bar instead of dividing by zero.
        const int filled = total_ ? done * kWidth / total_ : kWidth;
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        std::ostringstream line;
        line << "\r  [" << std::string(static_cast<std::size_t>(filled), '#')
             << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << done << "/" << total_;
        if (done > 0 && done < total_) {
            // Assumes the remaining matches go at the average pace so far: 30 s for 500 of 2000
            // leaves 30 / 500 * 1500 = 90 s, shown as 1:30.
            const int left = static_cast<int>(elapsed / done * (total_ - done) + 0.5);
            line << "  about " << left / 60 << ":" << std::setw(2) << std::setfill('0') << left % 60
                 << " left ";
        } else {
            // Blanks cover the time estimate of the previous draw, because the carriage return
            // moves the cursor back but erases nothing.
            line << std::string(20, ' ');
        }
        std::cerr << line.str() << std::flush;
    }
    void finish() { std::cerr << "\r" << std::string(78, ' ') << "\r" << std::flush; }

private:
    int total_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace

FairnessTally playFairness(const FairnessOptions& o, bool progress) {
    FairnessTally tally;
    tally.mode = o.base.mode;
    tally.night = o.base.night;
    tally.time = o.base.time.value_or(45);
    tally.baseSeed = o.baseSeed;
    scenarios::WorkerPlan plan;
    plan.base = o.base;
    plan.matches = o.matches;
    plan.jobs = o.jobs;
    // The seed depends only on the base and the match index, not on which worker plays it, so a
    // run with another number of jobs uses the same seeds.
    plan.seedOf = [base = o.baseSeed](int index) { return fairnessSeed(base, index); };
    plan.silenceLimit = o.silenceLimit;
    int done = 0;
    std::optional<ProgressBar> bar;
    if (progress) bar.emplace(o.matches);
    // Calls back with a result for a played match and with none for a failed one. The index is
    // ignored because the tally's sums do not depend on the order in which matches finish.
    const int workers = scenarios::playInWorkers(
        plan,
        [&](int, const std::optional<scenarios::MatchResult>& match) {
            if (match)
                tally.add(match->homeScore, match->awayScore);
            else
                ++tally.failed;
            // Failed matches advance the bar too; otherwise it would stop short of the total.
            if (bar) bar->draw(++done);
        },
        &tally.faults);
    if (bar) bar->finish();
    if (workers == 0) std::cerr << "decider fairness: no worker process could be started\n";
    return tally;
}

namespace {

// The loop bounds clip the rectangle to the image, so callers may pass one that reaches past an
// edge or has no width or height.
void fill(eng::Image& img, int x0, int y0, int w, int h, eng::Rgba c) {
    for (int y = std::max(0, y0); y < std::min(img.height(), y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width(), x0 + w); ++x) img.at(x, y) = c;
}

// Blends white-on-clear text tinted `c` with its centre at (cx, cy).
void blendText(eng::Image& img, eng::FontCache& fonts, const std::string& text, int size, int cx, int cy,
               eng::Rgba c, bool bold = false) {
    auto glyphs = fonts.rasterize(bold ? eng::kDefaultBoldFontPath : eng::kDefaultFontPath, size, text);
    // Text that cannot be rasterised is left out, and the rest of the chart is still drawn.
    if (!glyphs) return;
    const int x0 = cx - glyphs->width() / 2, y0 = cy - glyphs->height() / 2;
    for (int y = 0; y < glyphs->height(); ++y)
        for (int x = 0; x < glyphs->width(); ++x) {
            const int tx = x0 + x, ty = y0 + y;
            if (tx < 0 || ty < 0 || tx >= img.width() || ty >= img.height()) continue;
            // Glyph coverage times the tint's own alpha: a fully covered pixel in a tint of alpha
            // 150 gets 150 / 255 = 0.59, which moves a channel from 11 towards 245 as far as 149.
            const float a = glyphs->at(x, y).a / 255.0f * (c.a / 255.0f);
            eng::Rgba& d = img.at(tx, ty);
            auto mix = [a](std::uint8_t dst, std::uint8_t src) {
                return static_cast<std::uint8_t>(std::lround(dst + (src - dst) * a));
            };
            d = {mix(d.r, c.r), mix(d.g, c.g), mix(d.b, c.b), 255};
        }
}

}  // namespace

// Keeps home wins, away wins and draws summing to matches, as do the values of goalCounts. A 3-1
// result adds a home win, 4 goals and one match under key 4.
void FairnessTally::add(int homeScore, int awayScore) {
    ++matches;
    if (homeScore > awayScore)
        ++homeWins;
    else if (awayScore > homeScore)
        ++awayWins;
    else
        ++draws;
    goals += homeScore + awayScore;
    ++goalCounts[homeScore + awayScore];
}

// The multiplier puts neighbouring bases more than 2^40 apart before mixing, so their runs do not
// simply share shifted indices. The mask keeps 32 bits, at most 8 hex digits, and two indices may
// therefore get the same seed. Changing a constant here changes the matches that every base seed
// stands for.
std::uint64_t fairnessSeed(std::uint64_t base, int index) {
    return splitmix(base * 0x100000001B3ull + static_cast<std::uint64_t>(index)) & 0xFFFFFFFFull;
}

// Unlike the plain p ± z * sqrt(p(1-p)/n), this interval keeps a width at the extremes: 0 hits in
// 100 gives 0 to about 0.037, and 50 in 100 gives about 0.404 to 0.596. With no matches both ends
// are 0.
Interval wilson95(int hits, int n) {
    if (n <= 0) return {};
    constexpr double z = 1.959963984540054;
    const double p = static_cast<double>(hits) / n, nn = n;
    const double centre = (p + z * z / (2 * nn)) / (1 + z * z / nn);
    const double half = z * std::sqrt(p * (1 - p) / nn + z * z / (4 * nn * nn)) / (1 + z * z / nn);
    // Rounding can push an end slightly outside 0 to 1, so both are clamped.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// For 8 wins against 2 the tail is (1 + 10 + 45) / 1024 = 0.055, doubled to 0.109. With no decided
// match there is no evidence of an edge, hence 1.
double twoSidedBinomialP(int a, int b) {
    const int n = a + b;
    if (n <= 0) return 1.0;
    // P(X <= min(a, b)) for X ~ Binomial(n, 1/2), doubled; summed in logs so large runs do not
    // underflow term by term.
    const int k = std::min(a, b);
    // lgamma(n + 1) is the logarithm of n!, so each term below is the binomial coefficient times
    // this power of one half, multiplied together as a sum of logs.
    const double logHalfN = n * std::log(0.5);
    double sum = 0;
    for (int i = 0; i <= k; ++i)
        sum += std::exp(std::lgamma(n + 1.0) - std::lgamma(i + 1.0) - std::lgamma(n - i + 1.0) + logHalfN);
    // Doubling counts the middle term twice when both sides are level: 2 against 2 gives 2 * 11 /
    // 16 = 1.375, capped at 1.
    return std::min(1.0, 2 * sum);
}

std::string aheadSlot(const FairnessTally& t) {
    return t.homeWins > t.awayWins ? "home" : t.awayWins > t.homeWins ? "away" : "";
}

std::string aheadText(const FairnessTally& t) {
    const std::string ahead = aheadSlot(t);
    if (ahead.empty()) return "neither slot is ahead";
    const double p = twoSidedBinomialP(t.homeWins, t.awayWins);
    std::ostringstream out;
    // defaultfloat makes the precision mean significant digits, so p = 0.00012 stays readable
    // where two fixed decimals would print 0.00.
    out << ahead << " is ahead, "
        << (p < kEdgeLevel ? "more than chance explains" : "no more than chance explains")
        << " (p = " << std::defaultfloat << std::setprecision(2) << p << std::fixed << ")";
    return out.str();
}

std::string fairnessText(const FairnessTally& t) {
    std::ostringstream out;
    out << std::fixed;
    out << scenarios::modeName(t.mode, t.night) << ", " << t.time << "', " << matchesText(t.matches);
    if (t.failed) out << " (" << t.failed << " failed)";
    out << "\n";
    auto share = [&](const char* label, int hits) {
        const Interval i = wilson95(hits, t.matches);
        const double p = t.matches ? 100.0 * hits / t.matches : 0;
        out << "  " << std::left << std::setw(12) << label << std::right << std::setw(6)
            << std::setprecision(1) << p << "%   95% interval " << std::setw(5) << 100 * i.low << " - "
            << std::setw(5) << 100 * i.high << "%   (" << hits << ")\n";
    };
    share("home wins", t.homeWins);
    share("away wins", t.awayWins);
    share("draws", t.draws);
    // The gap is in percentage points of all played matches, draws included: 1000 home and 940
    // away wins in 2000 give +3.0.
    const double gap = t.matches ? 100.0 * (t.homeWins - t.awayWins) / t.matches : 0;
    out << "  home - away " << std::showpos << std::setprecision(1) << gap << std::noshowpos
        << " points: " << aheadText(t) << "\n";
    out << "  mean goals  " << std::setprecision(2) << t.meanGoals() << "\n";
    out << "  goals per match:\n";
    // Starting at 1 keeps the bar length below from dividing by zero.
    int most = 1;
    for (const auto& [g, n] : t.goalCounts) most = std::max(most, n);
    // Every count from none to the most, empty ones too, so the shape reads true.
    const int maxGoals = t.goalCounts.empty() ? -1 : t.goalCounts.rbegin()->first;
    for (int g = 0; g <= maxGoals; ++g) {
        const auto it = t.goalCounts.find(g);
        const int n = it == t.goalCounts.end() ? 0 : it->second;
        // The commonest count gets 40 marks and the others are scaled down in whole numbers: 1
        // match against a peak of 100 draws none, but its number still stands at the end of the
        // row.
        out << "    " << std::setw(3) << g << " " << std::left << std::setw(41)
            << std::string(static_cast<std::size_t>(40 * n / most), '#') << std::right << std::setw(6) << n
            << "\n";
    }
    return out.str();
}

// Shares and intervals are fractions from 0 to 1 here, not the percentages of fairnessText, and
// goal_counts holds only the counts that occurred.
std::string fairnessJson(const FairnessTally& t) {
    auto share = [&](int hits) {
        const Interval i = wilson95(hits, t.matches);
        return nlohmann::ordered_json{{"share", t.matches ? static_cast<double>(hits) / t.matches : 0.0},
                                      {"low", i.low},
                                      {"high", i.high}};
    };
    nlohmann::ordered_json counts = nlohmann::ordered_json::object();
    for (const auto& [g, n] : t.goalCounts) counts[std::to_string(g)] = n;
    const nlohmann::ordered_json j = {
        {"mode", t.mode},
        {"night", t.night},
        {"time", t.time},
        {"base_seed", t.baseSeed},
        {"matches", t.matches},
        {"failed", t.failed},
        {"home_wins", t.homeWins},
        {"away_wins", t.awayWins},
        {"draws", t.draws},
        {"home", share(t.homeWins)},
        {"away", share(t.awayWins)},
        {"draw", share(t.draws)},
        {"ahead", aheadSlot(t).empty() ? "neither" : aheadSlot(t)},
        {"p_value", twoSidedBinomialP(t.homeWins, t.awayWins)},
        {"mean_goals", t.meanGoals()},
        {"goal_counts", counts},
    };
    return j.dump();
}

bool writeFairnessPng(const FairnessTally& t, const std::string& file) {
    constexpr int W = 960, H = 620, left = 70, right = 30, top = 230, bottom = 70;
    const eng::Rgba pitch{11, 61, 36, 255}, stripe{14, 74, 44, 255}, accent{255, 176, 59, 255},
        white{245, 245, 239, 255}, faint{245, 245, 239, 150}, dark{11, 40, 25, 255},
        drawn{120, 150, 130, 255};
    eng::Image img(W, H, pitch);
    for (int y = 0; y < H; y += 60) fill(img, 0, y, W, 30, stripe);
    eng::FontCache fonts;
    std::ostringstream title;
    title << scenarios::modeName(t.mode, t.night) << ", " << matchesText(t.matches) << " of " << t.time
          << "'";
    blendText(img, fonts, title.str(), 30, W / 2, 36, white, true);

    // Who won, as one bar: home (accent), draws, away (white), each with its 95% interval.
    const int barX = left - 10, barW = W - left - right + 20, barY = 70, barH = 60;
    // At least 1, so a run without a played match divides by 1 and draws zero shares.
    const double n = std::max(1, t.matches);
    const int homeW = static_cast<int>(std::lround(barW * t.homeWins / n));
    const int drawW = static_cast<int>(std::lround(barW * t.draws / n));
    // White covers the whole bar first and the other two parts go on top, so away is whatever
    // remains and rounding leaves no gap.
    fill(img, barX, barY, barW, barH, white);
    fill(img, barX, barY, homeW, barH, accent);
    fill(img, barX + homeW, barY, drawW, barH, drawn);
    // Each share in its part of the bar: the share, and under it its interval.
    auto label = [&](const char* who, int hits, int x0, int w) {
        // A narrow part would not hold its text: 110 of the bar's 880 pixels means a share below
        // about 12.5% goes unlabelled.
        if (w < 110) return;
        const Interval i = wilson95(hits, t.matches);
        std::ostringstream share, range;
        share << std::fixed << std::setprecision(1) << who << " " << 100.0 * hits / n << "%";
        range << std::fixed << std::setprecision(1) << 100 * i.low << " - " << 100 * i.high << "%";
        blendText(img, fonts, share.str(), 18, x0 + w / 2, barY + 20, dark, true);
        blendText(img, fonts, range.str(), 14, x0 + w / 2, barY + 43, dark);
    };
    label("home", t.homeWins, barX, homeW);
    label("draws", t.draws, barX + homeW, drawW);
    label("away", t.awayWins, barX + homeW + drawW, barW - homeW - drawW);
    std::ostringstream sub;
    sub << std::fixed << std::setprecision(1) << "home - away " << std::showpos
        << 100.0 * (t.homeWins - t.awayWins) / n << std::noshowpos << " points     mean goals "
        << std::setprecision(2) << t.meanGoals() << "     under each share its 95% interval";
    if (t.failed) sub << "     " << t.failed << " failed";
    blendText(img, fonts, sub.str(), 18, W / 2, barY + barH + 26, faint);

    // Zero rather than -1 for an empty tally, so there is at least one column and the slot width
    // never divides by zero.
    const int maxGoals = t.goalCounts.empty() ? 0 : t.goalCounts.rbegin()->first;
    int most = 1;
    for (const auto& [g, count] : t.goalCounts) most = std::max(most, count);
    const int columns = maxGoals + 1;
    // Ten columns get 860 / 10 = 86 pixels each and are drawn 60 wide, the rest being the space
    // between them.
    const float slot = static_cast<float>(W - left - right) / static_cast<float>(columns);
    const int columnW = std::max(2, static_cast<int>(slot * 0.7f));
    const int baseY = H - bottom;
    blendText(img, fonts, "matches by goals scored", 18, W / 2, top - 40, white, true);
    fill(img, left - 10, baseY, W - left - right + 20, 2, faint);
    for (int g = 0; g <= maxGoals; ++g) {
        auto it = t.goalCounts.find(g);
        const int count = it == t.goalCounts.end() ? 0 : it->second;
        // The commonest count reaches the full 320 pixels between top and baseY, and half as many
        // matches reach 160.
        const int h = static_cast<int>(static_cast<float>(baseY - top) * static_cast<float>(count) /
                                       static_cast<float>(most));
        const int cx = left + static_cast<int>(slot * (static_cast<float>(g) + 0.5f));
        fill(img, cx - columnW / 2, baseY - h, columnW, h, accent);
        blendText(img, fonts, std::to_string(g), 18, cx, baseY + 20, white);
        if (count > 0) blendText(img, fonts, std::to_string(count), 14, cx, baseY - h - 12, faint);
    }
    blendText(img, fonts, "goals in a match", 18, W / 2, H - 18, faint);
    return eng::savePng(img, file);
}

eng::Result<FairnessOptions> parseFairnessOptions(const CommandLine& cl) {
    FairnessOptions o;
    // hardware_concurrency may return 0 when the number is unknown, and at least one worker is
    // needed.
    o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    o.base.time = 45;
    bool modeGiven = false;
    OptionReader r(cl.rest);
    while (r.next()) {
        // An error ends parsing, true means the option was a shared match option and is dealt
        // with, and false leaves it to the branches below.
        auto common = readMatchOption(r, o.base, modeGiven);
        if (!common) return common.error();
        if (*common) continue;
        const std::string arg = r.option();
        if (arg == "--matches") {
            // The upper limit keeps 40 * matches, computed for both the progress bar and the text
            // histogram, well inside an int.
            auto n = r.number(1, 1000000);
            if (!n) return n.error();
            o.matches = static_cast<int>(*n);
        } else if (arg == "--jobs") {
            auto n = r.number(1, 1024);
            if (!n) return n.error();
            o.jobs = static_cast<int>(*n);
        } else if (arg == "--json") {
            o.json = true;
        } else if (arg == "--png") {
            auto v = r.outputFile();
            if (!v) return v.error();
            o.png = *v;
        } else {
            // Keep this list in step with the branches above when adding an option.
            return unknownOption(arg, {"--mode", "--night", "--time", "--matches", "--jobs", "--json",
                                       "--png", "--seed", "--data-dir"});
        }
    }
    if (!modeGiven) return eng::Error{"--mode is required"};
    // A fixed default, so repeating a run without --seed gives its matches the same seeds.
    o.baseSeed = cl.seed.value_or(1);
    // The given folder's participants and settings play; each worker plays on a copy of its
    // own, so the folder is never written (a shared one would be written by all at once).
    if (cl.dataDir) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*cl.dataDir, ec))
            return eng::Error{"--data-dir: no folder " + *cl.dataDir};
        o.base.dataDir = *cl.dataDir;
    }
    o.base.dev = cl.dev;
    return o;
}

int runFairnessCommand(const CommandLine& cl) {
    auto options = parseFairnessOptions(cl);
    if (!options) {
        std::cerr << usageError("fairness", options.error().message);
        return 2;
    }
    const FairnessOptions& o = *options;
    // Done before any worker starts, so a mode that cannot be played is one clear message and exit
    // code 2, not a batch of failed matches.
    if (auto wrong = scenarios::checkMode(o.base.mode, o.base.night)) {
        std::cerr << "decider fairness: " << wrong->message << "\n";
        return 2;
    }
    // The bar redraws its line with carriage returns, which only suits a terminal; redirected
    // standard error gets none.
    const FairnessTally tally = playFairness(o, ::isatty(STDERR_FILENO) == 1);
    // Printed before the chart is written and failures are reported, so the figures are not lost
    // when either ends the command with 1.
    std::cout << (o.json ? fairnessJson(tally) + "\n" : fairnessText(tally));
    if (!o.png.empty() && !writeFairnessPng(tally, o.png)) {
        std::cerr << "decider fairness: cannot write " << o.png << "\n";
        return 1;
    }
    if (tally.failed) {
        std::cerr << "decider fairness: " << tally.failed << " of " << o.matches << " matches failed\n";
        for (const std::string& fault : tally.faults) std::cerr << "decider fairness: " << fault << "\n";
        return 1;
    }
    return 0;
}

}  // namespace app
