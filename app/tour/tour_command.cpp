/*
 * Renders stages to PNG files in one folder and writes an index of them. runTourCommand parses the
 * options, gathers the stages, keeps those whose file name contains the --only text and hands them
 * one by one to runStage, which boots an app, applies the setup, lets a few ticks pass and draws
 * one frame. A failed stage is reported and counted, and the run goes on with the next. The
 * outcomes collect in a list of pointers into the stage vector, so that vector must stay unchanged
 * until writeReadme has read them.
 */
#include "app/tour/tour_command.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iostream>
#include <set>
#include <stdexcept>
#include <system_error>

#include "app/simulate_command.h"
#include "app/tour/stage_app.h"
#include "engine/core/log.h"
#include "engine/image/image.h"
#include "engine/render/render.h"

namespace app::tour {
namespace {

// A picture's file name is a plain name in the output folder.
bool plainFileName(const std::string& file) {
    // A path with a folder part differs from its own filename(), so "a/b.png" is refused and a
    // picture cannot land outside the output folder. The extension test is case-sensitive, and a
    // bare ".png" fails it because a name that only starts with a dot has no extension.
    const std::filesystem::path p(file);
    return !file.empty() && p.filename() == p && file != "." && file != ".." && p.extension() == ".png";
}

eng::Result<void> writeReadme(const std::vector<std::pair<const Stage*, bool>>& done,
                              const std::filesystem::path& out) {
    std::ofstream f(out / "README.md");
    f << "# The tour\n\nEvery screen, popup, notice and arena state, rendered headless by `decider tour "
         "--out DIR`\n"
         "(fixed seed, fresh data folder for each picture).\n\n| Picture | What it shows |\n|---|---|\n";
    // A failed stage keeps its row but gets no link, since there may be no picture behind it.
    for (const auto& [stage, ok] : done)
        f << "| " << (ok ? "[" + stage->file + "](" + stage->file + ")" : stage->file + " (failed)") << " | "
          << stage->title << " |\n";
    // Closing first flushes the buffered text, so the test below catches a failed write as well as
    // a failed open.
    f.close();
    if (!f) return eng::Error{"cannot write " + (out / "README.md").string()};
    return {};
}

// The tour's own: what a whole match looks like at its end, played through the real flow.
std::vector<Stage> ownStages() {
    return {{"simulated_match_result.png",
             "The result popup after a whole 30' football match between two named players, played "
             "through the real flow as simulate does (match code 2B7E-1516)",
             [](Context& c) {
                 scenarios::MatchRequest request;
                 request.mode = 5;
                 // The same digits as the match code in the title, read as hexadecimal; change
                 // both together.
                 request.seed = 0x2B7E1516;
                 request.time = 30;
                 request.home = "Ada";
                 request.away = "Grace";
                 // A setup returns nothing, so a failure leaves it as an exception, which runStage
                 // turns into this stage's error.
                 scenarios::MatchError error;
                 if (!scenarios::playMatchInApp(c.world(), request, &error))
                     throw std::runtime_error(error.message);
                 c.advance(1.0);  // the popup's opening motion
             }}};
}

}  // namespace

std::vector<Stage> allStages() {
    std::vector<Stage> all;
    // One line per list, so each new area adds its own.
    for (auto list : {
             // The order here is the order in which the pictures are rendered and indexed.
             screenStages,
             noticeStages,
             playStages,
             sceneStages,
             ownStages,
             sdkStages,
             keeperStages,
             fallStages,
             footballStages,
             grandstandStages,
             stadiumStages,
             editorStages,
             shareStages,
             adsStages,
             consoleStages,
             tournamentStages,
         })
        for (Stage& s : list()) all.push_back(std::move(s));
    return all;
}

// The app lives inside the try block, so it is torn down before the next stage boots, whether this
// one succeeds or fails.
eng::Result<void> runStage(const Stage& stage, const TourOptions& options) {
    if (!plainFileName(stage.file)) return eng::Error{"'" + stage.file + "' is not a plain .png file name"};
    try {
        auto app = StageApp::boot(stage, options.size, options.dev);
        if (!app) return app.error();
        Context& context = (*app)->context();
        // A stage without a setup is valid: its picture shows the app as booted.
        if (stage.setup) stage.setup(context);
        context.tick(kSettleTicks);
        eng::Renderer& renderer = (*app)->world().systemOrAdd<eng::Renderer>();
        // Uses the size the app was booted with, so layout and picture agree.
        auto frame = renderer.renderToImage(options.size);
        if (!frame) return eng::Error{"the frame could not be drawn"};
        const std::filesystem::path file = options.out / stage.file;
        if (!eng::savePng(*frame, file)) return eng::Error{"cannot write " + file.string()};
    } catch (const std::exception& e) {
        return eng::Error{std::string("the stage threw: ") + e.what()};
    }
    return {};
}

eng::Result<TourOptions> parseTourOptions(const CommandLine& cl) {
    TourOptions o;
    OptionReader r(cl.rest);
    while (r.next()) {
        const std::string arg = r.option();
        if (arg == "--out") {
            auto v = r.outputFolder();
            if (!v) return v.error();
            o.out = *v;
        } else if (arg == "--only") {
            auto v = r.value("part of a picture's file name");
            if (!v) return v.error();
            o.only = *v;
        } else if (arg == "--size") {
            auto v = r.value("a size such as 720x1280");
            if (!v) return v.error();
            // Two whole numbers around an 'x', nothing else (no spaces, no '+').
            const std::size_t x = v->find('x');
            // "720x1280" splits at the first 'x' into "720" and "1280". Without an 'x' both halves
            // stay empty, and the test below refuses them.
            const auto w = x == std::string::npos ? std::nullopt : parseWholeNumber(v->substr(0, x));
            const auto h = x == std::string::npos ? std::nullopt : parseWholeNumber(v->substr(x + 1));
            // Each side has its own bounds, so the shape is free: 2160x160 passes. The check comes
            // before the casts to int, which therefore cannot lose digits.
            if (!w || !h || *w < 90 || *h < 160 || *w > 2160 || *h > 3840)
                return eng::Error{"--size: '" + *v + "' is not a size from 90x160 to 2160x3840"};
            o.size = {static_cast<int>(*w), static_cast<int>(*h)};
        } else {
            return unknownOption(arg, {"--out", "--only", "--size"});
        }
    }
    // Tested after the loop, so the order of the options does not matter.
    if (o.out.empty()) return eng::Error{"--out is required"};
    o.dev = cl.dev;
    // Every picture starts from a fresh data folder so it looks the same on every machine.
    if (cl.dataDir) return eng::Error{"--data-dir is not used by tour (each picture gets a fresh folder)"};
    return o;
}

int runTourCommand(const CommandLine& cl) {
    auto parsed = parseTourOptions(cl);
    if (!parsed) {
        std::cerr << usageError("tour", parsed.error().message);
        return 2;
    }
    const TourOptions& o = *parsed;
    const std::vector<Stage> stages = allStages();
    auto chosen = [&o](const Stage& stage) {
        return o.only.empty() || stage.file.find(o.only) != std::string::npos;
    };
    // Checked before the folder is made, so a mistyped --only leaves nothing on disk.
    if (std::none_of(stages.begin(), stages.end(), chosen)) {
        std::cerr << "decider tour: no picture's file name contains '" << o.only << "'\n";
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    // A folder that already exists is not an error for create_directories, so a tour can be run
    // again into the same place.
    if (ec || !std::filesystem::is_directory(o.out)) {
        std::cerr << "decider tour: cannot make the folder " << o.out.string() << "\n";
        return 1;
    }
    if (!cl.verbose) eng::setLogLevel(eng::LogLevel::Warning);
    // The first chosen stage with a file name gets it; a later one counts as failed instead of
    // overwriting the picture.
    std::set<std::string> seen;
    std::vector<std::pair<const Stage*, bool>> done;
    int failed = 0;
    for (const Stage& stage : stages) {
        if (!chosen(stage)) continue;
        eng::Result<void> ran = seen.insert(stage.file).second
                                    ? runStage(stage, o)
                                    : eng::Result<void>(eng::Error{"a second stage with this file name"});
        done.emplace_back(&stage, ran.ok());
        if (ran) {
            std::cout << "  " << (o.out / stage.file).string() << "  " << stage.title << std::endl;
        } else {
            ++failed;
            std::cout << "  FAILED " << stage.file << ": " << ran.error().message << std::endl;
        }
    }
    // A partial run leaves the folder's index of the whole tour as it was.
    if (auto readme = o.only.empty() ? writeReadme(done, o.out) : eng::Result<void>(); !readme) {
        std::cerr << "decider tour: " << readme.error().message << "\n";
        return 1;
    }
    // Each pass adds one entry to done and at most one to failed, so the unsigned subtraction
    // cannot wrap.
    std::cout << done.size() - static_cast<std::size_t>(failed) << " of " << done.size()
              << " pictures written to " << o.out.string() << "\n";
    return failed ? 1 : 0;
}

}  // namespace app::tour
