// The tour: one picture per element state, rendered headless into a folder. Each area of the
// game lists its own stages; the tour command boots a fresh app for every stage (fixed seed,
// temporary data folder), runs the stage's setup, lets the frame settle and saves the picture.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace app::tour {

// What a stage's setup can do with the freshly booted app.
class Context {
public:
    virtual ~Context() = default;
    virtual eng::World& world() = 0;
    // Runs the app for this many fixed ticks (1/60 s each), as a window would.
    virtual void tick(int ticks) = 0;
    // Runs the app for this much game time.
    virtual void advance(double seconds) = 0;
};

// The context of an app that is ticked here, one world tick at a time.
class WorldContext final : public Context {
public:
    explicit WorldContext(eng::World& world) : world_(world) {}
    eng::World& world() override { return world_; }
    void tick(int ticks) override {
        for (int i = 0; i < ticks; ++i) world_.tick();
    }
    // Counted in ticks, not scaled time, so a paused app (time scale 0) still moves on.
    void advance(double seconds) override {
        tick(static_cast<int>(std::lround(seconds / eng::Clock::kTickSeconds)));
    }

private:
    eng::World& world_;
};

struct Stage {
    std::string file;   // the picture's file name, e.g. "menu.png"
    std::string title;  // one line saying what it shows
    std::function<void(Context&)> setup;
    // An in-house configuration (JSON) the app reads in place of the packaged one; "" for none.
    std::string config = {};
    // Booted with the developer console, as --dev does.
    bool dev = false;
};

// The loading screen, the menu, the result popup (and the toast after sharing it), the pause,
// settings and music popups.
std::vector<Stage> screenStages();
// The two-button notice, the countdown notice, the rating notice.
std::vector<Stage> noticeStages();
// The play screen, the options popup and its time editor.
std::vector<Stage> playStages();
// The arenas: the countdown over the arena, mid-match with the scoreboard and a goal banner,
// the result of a real simulated match.
std::vector<Stage> sceneStages();
// The in-house toast, cross-promotion popup and forced-update dialog, in English and Vietnamese.
std::vector<Stage> sdkStages();
// The goalkeeper scene: options, countdown, mid-match, a goal, the result.
std::vector<Stage> keeperStages();
// The fall scene: options, countdown, mid-match, a goal, the result.
std::vector<Stage> fallStages();
// The football match: options, countdown, mid-match, a goal, an own goal, the result.
std::vector<Stage> footballStages();
// The grandstand: options, countdown, mid-match, a landing, the result.
std::vector<Stage> grandstandStages();
// The stadium: options, countdown, mid-match, a goal, the result.
std::vector<Stage> stadiumStages();
// The participant editor on each catalogue, its filters, the user's photos with the gallery and
// the cropping view, and the options popup after an edit.
std::vector<Stage> editorStages();
// The share sheet (opened, after a save, in Vietnamese) and the leaderboard popup (places, empty).
std::vector<Stage> shareStages();
// Advertising: the consent dialog, an interstitial and a rewarded house ad, the banner strip
// in a match.
std::vector<Stage> adsStages();
// The developer console: its command list, a command with parameters, the log console and
// the frame-rate overlay.
std::vector<Stage> consoleStages();
// Tournaments: the set-up, a group stage, brackets of 16 and 64, a golden goal, the champion.
std::vector<Stage> tournamentStages();

}  // namespace app::tour
