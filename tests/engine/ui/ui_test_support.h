// A world with a UI canvas on a 1080 x 1920 screen (the reference resolution, so one
// reference unit is one pixel and canvas world space is screen pixels, y up), a UI driver,
// and small builders for elements.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace ui_test {

using namespace eng::ui;

class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(eng::PixelSize screen = {1080, 1920}) {
        renderer.setScreenSize(screen);
        canvasObject = world.createObject("Canvas");
        scaler = canvasObject->addComponent<CanvasScaler>();
        canvas = canvasObject->addComponent<Canvas>();
        driver = std::make_unique<UiDriver>(world);
    }

    // A fixed-size element centred at `at` (canvas world space) under the canvas.
    RectTransform& element(const std::string& name, eng::Vec2 at, eng::Vec2 size,
                           eng::Object* parent = nullptr) {
        RectTransform& rt = createElement(world, name, parent ? parent : canvasObject, size);
        if (!parent) {
            rt.setAnchors({0, 0}, {0, 0});
            rt.setAnchoredPosition(at);
        } else {
            rt.setAnchoredPosition(at);
        }
        return rt;
    }

    Image* image(const std::string& name, eng::Vec2 at, eng::Vec2 size, eng::Color color = {1, 1, 1, 1},
                 eng::Object* parent = nullptr) {
        auto* img = element(name, at, size, parent).object().addComponent<Image>();
        img->setColor(color);
        return img;
    }

    Button* button(const std::string& name, eng::Vec2 at, eng::Vec2 size = {200, 100},
                   eng::Object* parent = nullptr) {
        Image* bg = image(name, at, size, {1, 1, 1, 1}, parent);
        auto* b = bg->object().addComponent<Button>();
        ColorBlock instant = b->colors();
        instant.fadeDuration = 0;  // looks change at once: tests read them without ticking
        b->setColors(instant);
        return b;
    }

    Text* label(const std::string& name, const std::string& text, eng::Object* parent, int fontSize = 40) {
        RectTransform& rt = createElement(world, name, parent);
        stretchToParent(rt);
        auto* t = rt.object().addComponent<Text>();
        t->setText(text);
        t->setFontSize(fontSize);
        t->setColor({0, 0, 0, 1});
        return t;
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) world.tick();
    }

    eng::World world;
    eng::Renderer& renderer = world.systemOrAdd<eng::Renderer>();
    eng::Object* canvasObject = nullptr;
    CanvasScaler* scaler = nullptr;
    Canvas* canvas = nullptr;
    std::unique_ptr<UiDriver> driver;
};

inline void expectRect(const Rect& r, eng::Vec2 min, eng::Vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3) << what;
    EXPECT_NEAR(r.max().x, max.x, 1e-3) << what;
    EXPECT_NEAR(r.max().y, max.y, 1e-3) << what;
}

}  // namespace ui_test
