// `decider tour --out DIR`: every stage of the tour, each in a freshly booted headless app
// (fixed seed, temporary data folder), rendered offscreen and saved as DIR/<file>, with
// DIR/README.md listing the pictures.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/tour/tour.h"
#include "boot/command_line.h"
#include "engine/core/result.h"
#include "engine/render/pixel_types.h"

namespace app::tour {

// The seed every stage's app starts from, so the pictures come out the same on every run.
inline constexpr std::uint64_t kTourSeed = 0x7F3A21C9;
// The pictures' size: the 1080 x 1920 reference canvas at two thirds.
inline constexpr eng::PixelSize kPictureSize{720, 1280};
// Ticks run after a stage's setup so tweens and layouts started by it have settled a frame.
inline constexpr int kSettleTicks = 3;

// Every stage of the four lists, and the tour's own, in picture order.
std::vector<Stage> allStages();

struct TourOptions {
    std::filesystem::path out;
    std::string only;  // run only the stages whose file name contains this ("" = all)
    eng::PixelSize size = kPictureSize;
    bool dev = false;  // --dev: every stage boots with the developer console
};

// Boots a fresh app, runs the stage and writes out/<file>. An error says what went wrong
// (boot, the stage's setup throwing, the frame or the file).
eng::Result<void> runStage(const Stage& stage, const TourOptions& options);

eng::Result<TourOptions> parseTourOptions(const CommandLine& cl);

// Returns the exit code: 0 when every picture was written; 1 when any stage failed or the
// folder or its README.md could not be written; 2 for bad arguments or an --only that matches
// no picture.
int runTourCommand(const CommandLine& cl);

}  // namespace app::tour
