/*
 * Draws world texts into the offscreen target and checks both the pixels and the work behind them.
 * A text gets its texture when a frame is rendered, so the tests call frame() before they look at
 * texture() or at the font system's raster count. Comparing that count between frames tells a
 * redraw from a new rasterisation.
 */
#include <gtest/gtest.h>

#include "render_test_support.h"

namespace {

class WorldTextTest : public render_test::OffscreenScene {
protected:
    eng::WorldText* addText(const char* text) {
        auto* t = world.createObject("Text")->addComponent<eng::WorldText>();
        t->setText(text);
        t->setFontPath(eng::kDefaultBoldFontPath);
        t->setFontSize(40);
        t->setColor({1, 1, 0, 1});
        return t;
    }
    // Counts solid yellow pixels, the colour addText sets; the thresholds leave out the faint
    // edges of the glyphs.
    static int countColoured(const eng::Image& image) {
        int n = 0;
        for (const eng::Rgba& p : image.pixels())
            n += (p.a > 128 && p.r > 200 && p.g > 200 && p.b < 60) ? 1 : 0;
        return n;
    }
};

TEST_F(WorldTextTest, RendersAndIsRasterisedOnlyWhenItsShapeChanges) {
    eng::WorldText* text = addText("12:34");
    const eng::Image first = frame();
    ASSERT_NE(text->texture(), nullptr);
    EXPECT_GT(countColoured(first), 100);
    EXPECT_GT(text->worldSize().x, 0.5f);
    // Centred on the origin: ink on both sides of pixel column 100.
    bool left = false, right = false;
    // Whole columns are scanned, since the rows the ink falls on depend on the font.
    for (int y = 0; y < first.height(); ++y) {
        left = left || first.at(90, y).a > 128 || first.at(80, y).a > 128;
        right = right || first.at(110, y).a > 128 || first.at(120, y).a > 128;
    }
    EXPECT_TRUE(left && right);

    // Taken after the first frame, so the text's own first raster is already in the count.
    const eng::Texture* cached = text->texture();
    const int rasters = renderer->fonts().rasterCount();
    frame();
    text->setText("12:34");
    text->setColor({1, 1, 0, 0.5f});  // a tint, not a new picture
    frame();
    EXPECT_EQ(text->texture(), cached);
    EXPECT_EQ(renderer->fonts().rasterCount(), rasters);

    // One frame follows each change, so each adds exactly one raster: first the new string, then
    // the new size.
    text->setText("45'");
    frame();
    EXPECT_EQ(renderer->fonts().rasterCount(), rasters + 1);
    text->setFontSize(20);
    frame();
    EXPECT_EQ(renderer->fonts().rasterCount(), rasters + 2);
}

TEST_F(WorldTextTest, EmptyTextAndMissingFontsDrawNothing) {
    // Log output is swallowed while the missing font is tried; the sink is global, so the previous
    // one is put back below.
    eng::LogSink previous = eng::setLogSink([](eng::LogLevel, std::string_view) {});
    eng::WorldText* empty = addText("");
    eng::WorldText* broken = addText("x");
    broken->setFontPath("/nonexistent/font.ttf");
    const eng::Image image = frame();
    frame();
    eng::setLogSink(previous);
    EXPECT_EQ(empty->texture(), nullptr);
    EXPECT_EQ(broken->texture(), nullptr);
    EXPECT_EQ(countColoured(image), 0);
}

}  // namespace
