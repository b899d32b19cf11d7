// One stage's freshly booted headless app, as the tour draws it: its own temporary data folder
// (holding the stage's configuration), the fixed tour seed, the video session it draws with,
// the screen at the asked size and the first frame (the loading screen) ticked.
#pragma once

#include <memory>
#include <optional>

#include "app/tour/tour.h"
#include "boot/game_app.h"
#include "engine/core/result.h"
#include "engine/render/render.h"

namespace app::tour {

class StageApp {
public:
    // `dev` boots with the developer console even when the stage does not ask for it.
    static eng::Result<std::unique_ptr<StageApp>> boot(const Stage& stage, eng::PixelSize screen,
                                                       bool dev = false);

    eng::World& world() { return game_->world(); }
    Context& context() { return *context_; }

private:
    StageApp() : data_("decider-tour") {}

    // Torn down in reverse: the app, then the video session it drew with, then its folder.
    TempFolder data_;
    std::optional<eng::SdlVideo> video_;
    std::unique_ptr<GameApp> game_;
    std::optional<WorldContext> context_;
};

}  // namespace app::tour
