// The frame's leading renderables that hold still are kept as one picture: what shows must be
// what drawing them every frame shows, whatever changes.
#include <gtest/gtest.h>

#include <vector>

#include "render_test_support.h"

namespace {

int differing(const eng::Image& a, const eng::Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.at(x, y) == b.at(x, y) ? 0 : 1;
    return n;
}

class StaticLayerTest : public render_test::OffscreenScene {
protected:
    void SetUp() override {
        OffscreenScene::SetUp();
        camera->setBackgroundColor({0.1f, 0.2f, 0.3f, 1});
        // Five still shapes below, one that moves above them.
        for (int i = 0; i < 5; ++i) {
            auto* s = world.createObject("Still")->addComponent<eng::ShapeRenderer>();
            s->object().setPosition({-0.8f + 0.4f * static_cast<float>(i), 0.5f, 0});
            s->setCircle(0.15f);
            s->setColor({1, 0.5f, 0, 0.8f});
            s->setSortingOrder(-10);
            still.push_back(s);
        }
        moving = world.createObject("Moving")->addComponent<eng::ShapeRenderer>();
        moving->setRoundedRect({0.3f, 0.3f}, 0.05f);
        moving->setColor({0, 1, 0, 1});
    }

    // The same world drawn whole, into a target of its own (no kept picture there).
    eng::Image drawnWhole() {
        eng::World reference;
        auto* c = reference.createObject("Camera")->addComponent<eng::Camera>();
        c->setOrthographicSize(1);
        c->setBackgroundColor(camera->backgroundColor());
        for (const eng::ShapeRenderer* s : still) copyShape(reference, *s);
        copyShape(reference, *moving);
        auto made = eng::OffscreenTarget::create(kSize);
        EXPECT_TRUE(made.ok());
        reference.systemOrAdd<eng::Renderer>().render(**made);
        return *(*made)->capture();
    }

    static void copyShape(eng::World& into, const eng::ShapeRenderer& s) {
        auto* copy = into.createObject("Copy")->addComponent<eng::ShapeRenderer>();
        copy->object().setPosition(s.object().position());
        if (s.shape() == eng::Shape::Circle)
            copy->setCircle(s.radius());
        else
            copy->setRoundedRect(s.size(), s.cornerRadius());
        copy->setColor(s.color());
        copy->setSortingOrder(s.sortingOrder());
    }

    std::vector<eng::ShapeRenderer*> still;
    eng::ShapeRenderer* moving = nullptr;
};

TEST_F(StaticLayerTest, ShowsWhatDrawingEveryFrameShowsAndIsMadeOnlyWhenSomethingChanges) {
    for (int i = 0; i < 6; ++i) {
        moving->object().setPosition({0.1f * static_cast<float>(i) - 0.3f, -0.1f * static_cast<float>(i), 0});
        EXPECT_EQ(differing(frame(), drawnWhole()), 0) << "frame " << i;
    }
    EXPECT_EQ(renderer->staticLayerBuilds(), 1);

    // A still shape changes: the very next frame shows it; the picture is made again once
    // it has held still for a while (one that changed may change again).
    still[2]->setColor({0, 0, 1, 1});
    for (int i = 0; i < 70; ++i) EXPECT_EQ(differing(frame(), drawnWhole()), 0) << "frame " << i;
    EXPECT_EQ(renderer->staticLayerBuilds(), 2);

    // So does a new background.
    camera->setBackgroundColor({0.3f, 0.1f, 0.1f, 1});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(differing(frame(), drawnWhole()), 0);
}

// One that changes every other frame is drawn each frame, never made into the picture anew.
TEST_F(StaticLayerTest, ARenderableThatKeepsChangingIsNotKept) {
    for (int i = 0; i < 8; ++i) {
        still[0]->object().setPosition({-0.8f, i % 2 ? 0.5f : 0.4f, 0});
        EXPECT_EQ(differing(frame(), drawnWhole()), 0) << "frame " << i;
    }
    EXPECT_EQ(renderer->staticLayerBuilds(), 0);
}

// Sprites and texts are kept with the shapes; new pixels of a kept sprite's texture and a new
// text show on the very next frame.
TEST_F(StaticLayerTest, KeptSpritesAndTextsShowTheirChanges) {
    auto texture = render_test::solidTexture(8, 8, {255, 0, 0, 255});
    addSprite("Sprite", texture, 20, {0, -0.5f})->setSortingOrder(-10);
    auto* text = world.createObject("Text")->addComponent<eng::WorldText>();
    text->object().setPosition({0.5f, -0.5f, 0});
    text->setFontSize(40);
    text->setText("I");
    text->setSortingOrder(-10);
    for (int i = 0; i < 3; ++i) (void)frame();
    const int builds = renderer->staticLayerBuilds();
    EXPECT_GE(builds, 1);
    EXPECT_EQ(frame().at(100, 150), (eng::Rgba{255, 0, 0, 255}));
    const eng::Image withI = frame();
    EXPECT_EQ(renderer->staticLayerBuilds(), builds);

    texture->setImage(eng::Image(8, 8, {0, 0, 255, 255}));
    EXPECT_EQ(frame().at(100, 150), (eng::Rgba{0, 0, 255, 255}));
    text->setText("W");
    EXPECT_GT(differing(frame(), withI), 20);
}

// The last still shape comes to rest and changes again, twice (a ball that waits between
// launches): the picture made again over the kept picture of the ones before it shows what
// drawing everything shows.
TEST_F(StaticLayerTest, WhatFollowsTheUnchangedIsRedrawnOverTheirKeptPicture) {
    for (int round = 0; round < 3; ++round) {
        still[4]->setColor({0.2f * static_cast<float>(round), 0, 1, 1});
        for (int i = 0; i < 130; ++i) ASSERT_EQ(differing(frame(), drawnWhole()), 0) << round << " " << i;
    }
    // Made with all five, then at each change with the four and again with five once it rests.
    EXPECT_EQ(renderer->staticLayerBuilds(), 5);
}

}  // namespace
