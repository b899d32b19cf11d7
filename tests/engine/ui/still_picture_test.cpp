#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "ui_test_support.h"

namespace {

using namespace ui_test;
using eng::Rgba;

// A popup over the screen: a dim, a panel with a nine-slice frame and a title, over which a
// small marker moves every frame (a scrolled grid, in short).
class StillPictureTest : public UiFixture {
protected:
    StillPictureTest() : UiFixture({540, 960}) {
        dim = image("Dim", {540, 960}, {1080, 1920}, {0, 0, 0, 0.4f});
        panel = image("Panel", {540, 960}, {900, 1500});
        panel->setSprite(ninePatch());
        panel->setType(ImageType::Sliced);
        panel->setBorder({10, 10, 10, 10});
        title = label("Title", "Edit participant", &panel->object(), 60);
        marker = image("Marker", {100, 100}, {80, 80}, {1, 0.5f, 0, 1});
    }

    static eng::Sprite ninePatch() {
        eng::Image pixels(30, 30, Rgba{200, 30, 30, 255});
        for (int y = 10; y < 20; ++y)
            for (int x = 10; x < 20; ++x) pixels.at(x, y) = Rgba{240, 240, 230, 255};
        return eng::Sprite::whole(std::make_shared<eng::Texture>(std::move(pixels)));
    }

    // One frame: the marker moves on, then the renderer's own target draws.
    eng::Image frame() {
        ++step;
        if (RectTransform* rt = marker->rectTransform()) rt->setAnchoredPosition({100.0f + 7 * step, 100});
        world.tick();
        auto f = renderer.renderToImage();
        EXPECT_TRUE(f.has_value());
        return f ? std::move(*f) : eng::Image();
    }
    // Whether the frame just drawn (over a kept picture where there is one) is the one
    // painted whole, into a target that has no kept picture.
    bool matchesWhole(const eng::Image& drawn) { return same(drawn, paintedWhole()); }
    eng::Image paintedWhole() {
        auto target = eng::OffscreenTarget::create(renderer.screenSize());
        EXPECT_TRUE(bool(target));
        if (!target) return {};
        renderer.render(**target);
        auto f = (*target)->capture();
        return f ? std::move(*f) : eng::Image();
    }
    static bool same(const eng::Image& a, const eng::Image& b) {
        return a.width() == b.width() && a.height() == b.height() &&
               std::ranges::equal(a.pixels(), b.pixels());
    }

    Image* dim = nullptr;
    Image* panel = nullptr;
    Text* title = nullptr;
    Image* marker = nullptr;
    int step = 0;
};

TEST_F(StillPictureTest, ASteadyPopupIsKeptOnceAndFramesOverItMatchFramesPaintedWhole) {
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(canvas->stillPictureBuilds(), 1);
    const eng::Image kept = frame();
    EXPECT_TRUE(matchesWhole(kept));
    // A change is painted live over a picture of what lies before it (the dim), then kept
    // again once it has held still for a while.
    panel->setColor({0.5f, 0.8f, 1, 1});
    for (int i = 0; i < 100; ++i) frame();
    EXPECT_EQ(canvas->stillPictureBuilds(), 3);
    EXPECT_TRUE(matchesWhole(frame()));
}

TEST_F(StillPictureTest, AChangeToAKeptGraphicShowsInTheVeryNextFrame) {
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"colour",
         [&] {
             panel->setColor({0.5f, 0.8f, 1, 1});
         }},
        {"tint",
         [&] {
             panel->setTint({1, 0.5f, 0.5f, 1});
         }},
        {"text", [&] { title->setText("Another title"); }},
        {"font size", [&] { title->setFontSize(40); }},
        {"pixels of its texture",
         [&] {
             panel->sprite()->texture->setImage(eng::Image(30, 30, Rgba{20, 200, 20, 255}));
         }},
        {"its size",
         [&] {
             panel->rectTransform()->setSizeDelta({700, 1200});
         }},
        {"a group's alpha", [&] { panel->object().addComponent<eng::ui::CanvasGroup>()->setAlpha(0.5f); }},
        {"hidden", [&] { title->object().setActive(false); }},
        {"the dim's alpha",
         [&] {
             dim->setColor({0, 0, 0, 0.7f});
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        for (int i = 0; i < 12; ++i) frame();
        change();
        EXPECT_TRUE(matchesWhole(frame()));
        for (int i = 0; i < 100; ++i) frame();
        EXPECT_TRUE(matchesWhole(frame()));
    }
}

TEST_F(StillPictureTest, APopupThatFadedInIsKeptAtOnceAndAPulseStaysOut) {
    auto* group = panel->object().addComponent<eng::ui::CanvasGroup>();
    for (int i = 1; i <= 20; ++i) {
        group->setAlpha(static_cast<float>(i) / 20);
        frame();
    }
    // The dim was kept during the fade; the panel joins it a few frames after.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(canvas->stillPictureBuilds(), 2);
    EXPECT_TRUE(matchesWhole(frame()));
    // A title that blinks every eight frames would remake the picture each time: it stays
    // out after a few blinks.
    for (int i = 0; i < 400; ++i) {
        if (i % 8 == 0) title->setColor(i % 16 == 0 ? eng::Color{1, 0, 0, 1} : eng::Color{0, 0, 0, 1});
        frame();
    }
    EXPECT_LE(canvas->stillPictureBuilds(), 8);
    EXPECT_TRUE(matchesWhole(frame()));
}

TEST_F(StillPictureTest, NothingIsKeptOverAMovingSceneOrAtAnotherSize) {
    // A world renderable without a key: what lies under the canvas may move.
    struct Moving : eng::Renderable {
        const char* typeName() const override { return "Moving"; }
        void draw(eng::DrawContext& c) override { c.fillCircle({50, 50}, 20, {0, 0, 1, 1}); }
    };
    eng::Object* o = world.createObject("Ball");
    o->addComponent<Moving>();
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(canvas->stillPictureBuilds(), 0);
    world.destroy(o);
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(canvas->stillPictureBuilds(), 1);
    // Captures into other targets paint whole, at their own size, and leave the picture be.
    auto other = renderer.renderToImage({270, 480});
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->width(), 270);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(matchesWhole(frame()));
    EXPECT_EQ(canvas->stillPictureBuilds(), 1);
}

}  // namespace
