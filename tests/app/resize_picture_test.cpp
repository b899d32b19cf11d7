// A window resized in the middle of a stage draws, once it has settled, exactly the picture of
// the same stage set up at the new size: whatever follows the screen (the canvas, the arena
// camera, dims and backdrops, the banner strip's room) is left as a fresh layout would be.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/tour/stage_app.h"
#include "app/tour/tour_command.h"
#include "engine/image/image.h"
#include "engine/render/render.h"

namespace {

// The stage as the tour draws it: set up at `setUpAt`, then the screen is `drawnAt` for the
// settling ticks and the picture.
std::optional<eng::Image> picture(const app::tour::Stage& stage, eng::PixelSize setUpAt,
                                  eng::PixelSize drawnAt) {
    auto app = app::tour::StageApp::boot(stage, setUpAt);
    if (!app) return std::nullopt;
    app::tour::Context& context = (*app)->context();
    if (stage.setup) stage.setup(context);
    eng::Renderer& renderer = (*app)->world().systemOrAdd<eng::Renderer>();
    renderer.setScreenSize(drawnAt);
    context.tick(app::tour::kSettleTicks);
    return renderer.renderToImage(drawnAt);
}

TEST(ResizedPictures, AStageResizedMidRunDrawsAsOneSetUpAtTheNewSize) {
    struct Resize {
        eng::PixelSize from, to;
    };
    // The tour's phone and tablet shapes and a landscape window, each reached from another.
    const Resize resizes[] = {
        {{540, 960}, {720, 1600}}, {{720, 1600}, {960, 1280}}, {{540, 960}, {1280, 720}}};
    int checked = 0;
    for (const app::tour::Stage& stage : app::tour::allStages()) {
        if (stage.file != "grandstand_midmatch.png" && stage.file != "pause.png" &&
            stage.file != "ads_banner_match.png" && stage.file != "menu.png")
            continue;
        ++checked;
        for (const Resize& r : resizes) {
            SCOPED_TRACE(stage.file + " to " + std::to_string(r.to.width) + "x" +
                         std::to_string(r.to.height));
            const auto resized = picture(stage, r.from, r.to);
            const auto fresh = picture(stage, r.to, r.to);
            ASSERT_TRUE(resized && fresh);
            EXPECT_TRUE(*resized == *fresh);
        }
    }
    EXPECT_EQ(checked, 4);
}

}  // namespace
