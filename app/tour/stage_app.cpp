#include "app/tour/stage_app.h"

#include <filesystem>
#include <fstream>

#include "app/tour/tour_command.h"
#include "engine/core/log.h"

namespace app::tour {

eng::Result<std::unique_ptr<StageApp>> StageApp::boot(const Stage& stage, eng::PixelSize screen, bool dev) {
    std::unique_ptr<StageApp> app(new StageApp());
    if (app->data_.path().empty()) return eng::Error{"no temporary data folder could be made"};
    CommandLine cl;
    cl.headless = true;
    cl.dataDir = app->data_.path().string();
    cl.dev = stage.dev || dev;
    // A stage's own configuration, read in place of the packaged one (advertising on, for one).
    if (!stage.config.empty()) {
        const std::filesystem::path config = app->data_.path() / "tour-config.json";
        std::ofstream(config) << stage.config;
        cl.config = config.string();
    }
    // Opened before the app, so it outlasts everything the app draws with.
    if (auto video = eng::SdlVideo::start(true))
        app->video_.emplace(std::move(*video));
    else
        eng::logWarning("tour: ", video.error().message, "; drawing offscreen anyway");
    auto created = GameApp::create(cl, kTourSeed, true);
    if (!created) return created.error();
    app->game_ = std::move(created.value());
    if (auto booted = app->game_->boot(); !booted)
        return eng::Error{"boot failed: " + booted.error().message};
    eng::World& world = app->game_->world();
    world.systemOrAdd<eng::Renderer>().setScreenSize(screen);
    world.tick();  // the first frame: the loading screen
    app->context_.emplace(world);
    return app;
}

}  // namespace app::tour
