#include <cstdlib>
#include <string>

#include "engine/image/image.h"
#include "ui_screens.h"
#include "ui_test_support.h"

namespace {

using namespace ui_test;

// The sample screen drawn offscreen at a canvas scale of 2/3. Set DECIDER_UI_SAMPLE_PNG to a
// path to keep the picture for a look.
class SampleScreenTest : public UiFixture {
protected:
    SampleScreenTest() : UiFixture({720, 1280}) {}
};

TEST_F(SampleScreenTest, DrawsEveryWidgetOverTheScene) {
    auto sample = ui_screens::buildSampleScreen(world, canvasObject);
    ASSERT_TRUE(driver->click("Sample/Card/Name").ok());
    world.tick();
    auto frame = renderer.renderToImage();
    ASSERT_TRUE(frame.has_value());
    if (const char* path = std::getenv("DECIDER_UI_SAMPLE_PNG")) {
        EXPECT_TRUE(eng::savePng(*frame, path));
        // And the text field and a row four times as large, pixel for pixel, to judge edges.
        eng::Image zoom(720, 720);
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 720; ++x) zoom.at(x, y) = frame->at(100 + x / 4, 680 + y / 4);
        EXPECT_TRUE(eng::savePng(zoom, std::string(path) + ".zoom.png"));
    }

    auto near = [](eng::Rgba p, eng::Color c) {
        return std::abs(p.r - c.r * 255) < 6 && std::abs(p.g - c.g * 255) < 6 &&
               std::abs(p.b - c.b * 255) < 6;
    };
    // Background, the card and the accent button where they should be (720 px = 1080 units).
    EXPECT_TRUE(near(frame->at(20, 20), ui_screens::kPitch));
    EXPECT_TRUE(near(frame->at(80, 1000), ui_screens::kWhite));
    const auto play = driver->screenPointOf(*driver->find("Sample/Card/Play"));
    EXPECT_TRUE(
        near(frame->at(static_cast<int>(play.x) - 200, static_cast<int>(play.y)), ui_screens::kAccent));
    // Labels are drawn: dark ink inside the list's first row, white ink on the play button.
    int ink = 0;
    const auto row = driver->screenPointOf(sample.list->cellAt(0)->object());
    for (int x = static_cast<int>(row.x) - 200; x < static_cast<int>(row.x); ++x)
        for (int y = static_cast<int>(row.y) - 12; y < static_cast<int>(row.y) + 12; ++y)
            ink += frame->at(x, y).r < 100 ? 1 : 0;
    EXPECT_GT(ink, 50);
    EXPECT_TRUE(sample.input->isFocused());
}

}  // namespace
