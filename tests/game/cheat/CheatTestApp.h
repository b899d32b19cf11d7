// The app as the program boots it, headless, with or without --dev, at a fixed seed and screen
// size, and a UI driver to work it as a user would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "boot/game_app.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "support/TestFolder.h"

namespace decider::testing {

struct CheatTestApp {
    // `config`: a configuration file read in place of the packaged one (none: the packaged one).
    explicit CheatTestApp(bool dev, eng::PixelSize screen = {540, 960}, std::string config = {}) {
        folder = freshFolder("cheat");
        app::CommandLine cl;
        cl.headless = true;
        cl.dev = dev;
        if (!config.empty()) cl.config = config;
        cl.dataDir = folder.string();
        auto created = app::GameApp::create(cl, 7, true);
        // Without an app every later step would use a null one: stop the test here, named.
        if (!created) throw std::runtime_error("the app could not be created: " + created.error().message);
        game = std::move(created.value());
        if (auto booted = game->boot(); !booted) ADD_FAILURE() << booted.error().message;
        world().systemOrAdd<eng::Renderer>().setScreenSize(screen);
        world().tick();
        ui.emplace(world());
    }
    eng::World& world() { return game->world(); }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) world().tick();
    }
    void seconds(double s) { tick(static_cast<int>(s * 60 + 0.5)); }

    std::filesystem::path folder;
    std::unique_ptr<app::GameApp> game;
    std::optional<eng::ui::UiDriver> ui;
};

}  // namespace decider::testing
