#include "engine/tween/tween.h"
#include "ui_test_support.h"

namespace {

using namespace ui_test;
using eng::Rgba;

class ImageTest : public UiFixture {
protected:
    // 540 x 960: a canvas scale of one half.
    ImageTest() : UiFixture({540, 960}) {}
    eng::Image frame() {
        auto f = renderer.renderToImage();
        EXPECT_TRUE(f.has_value());
        return f ? std::move(*f) : eng::Image();
    }
    // A 30 x 30 picture: a red border 10 pixels wide around a green middle.
    static eng::Sprite ninePatch() {
        eng::Image pixels(30, 30, Rgba{255, 0, 0, 255});
        for (int y = 10; y < 20; ++y)
            for (int x = 10; x < 20; ++x) pixels.at(x, y) = Rgba{0, 255, 0, 255};
        auto texture = std::make_shared<eng::Texture>(std::move(pixels), eng::TextureFilter::Nearest);
        return eng::Sprite::whole(texture);
    }
    static bool red(Rgba p) { return p.r > 200 && p.g < 60; }
    static bool green(Rgba p) { return p.g > 200 && p.r < 60; }
};

TEST_F(ImageTest, SlicedImagesKeepTheirBordersAndStretchTheMiddle) {
    // 400 x 200 units: 200 x 100 pixels at the top-left of the screen.
    Image* img = image("Panel", {200, 1820}, {400, 200});
    img->setSprite(ninePatch());
    img->setType(ImageType::Sliced);
    img->setBorder({10, 10, 10, 10});
    const eng::Image f = frame();
    // Borders are 10 units: 5 pixels, whatever the stretch.
    EXPECT_TRUE(red(f.at(2, 50)));
    EXPECT_TRUE(red(f.at(197, 50)));
    EXPECT_TRUE(red(f.at(100, 2)));
    EXPECT_TRUE(green(f.at(7, 50)));
    EXPECT_TRUE(green(f.at(192, 50)));
    EXPECT_TRUE(green(f.at(100, 50)));
    // Simple stretches the whole picture: the border grows to a third.
    img->setType(ImageType::Simple);
    const eng::Image g = frame();
    EXPECT_TRUE(red(g.at(60, 50)));
    EXPECT_TRUE(green(g.at(100, 50)));
}

TEST_F(ImageTest, FilledImagesShowTheirShareAndPreserveAspectFits) {
    Image* bar = image("Bar", {200, 1870}, {400, 100}, {0, 0, 1, 1});  // pixels 0..200 x 0..50
    bar->setType(ImageType::Filled);
    bar->setFillAmount(0.25f);
    eng::Image f = frame();
    EXPECT_EQ(f.at(20, 25).b, 255);
    EXPECT_EQ(f.at(80, 25).b, 0);
    bar->setFillOrigin(FillOrigin::End);
    f = frame();
    EXPECT_EQ(f.at(20, 25).b, 0);
    EXPECT_EQ(f.at(180, 25).b, 255);

    Image* icon = image("Icon", {200, 1620}, {400, 200});  // pixels 0..200 x 100..200
    icon->setSprite(ninePatch());
    icon->setPreserveAspect(true);
    f = frame();
    // A square fitted into 200 x 100 pixels: 100 wide, centred.
    EXPECT_FALSE(red(f.at(40, 150)) || green(f.at(40, 150)));  // the frame's black
    EXPECT_TRUE(red(f.at(55, 150)));
    EXPECT_TRUE(green(f.at(100, 150)));
}

TEST_F(ImageTest, WhatAGroupFadesOutCostsNothingToDraw) {
    Image* popup = image("Popup", {540, 960}, {1080, 1920}, {0, 0, 0, 1});
    auto* group = popup->object().addComponent<CanvasGroup>();
    std::vector<Text*> texts;
    for (int i = 0; i < 50; ++i)
        texts.push_back(label("Label " + std::to_string(i), "Hidden text", &popup->object()));
    group->setAlpha(0);
    frame();
    const int hiddenCalls = renderer.stats().drawCalls;
    for (Text* t : texts) EXPECT_EQ(t->layoutCount(), 0);
    EXPECT_LE(hiddenCalls, 1);
    // Faded in by a tween, as the game's popups are.
    world.systemOrAdd<eng::TweenManager>().fade(group, 1, 0.25f).setEase(eng::Ease::Linear);
    ticks(16);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    frame();
    EXPECT_GE(renderer.stats().drawCalls, 50);  // a run per label at least
    // Nested groups multiply.
    auto* inner = texts[0]->object().addComponent<CanvasGroup>();
    group->setAlpha(0.5f);
    inner->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::effectAt(texts[0]->object()).alpha, 0.25f);
    inner->setIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::effectAt(texts[0]->object()).alpha, 0.5f);
}

}  // namespace
