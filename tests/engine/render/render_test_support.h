// A world with a camera drawn into a small offscreen target: 200 x 200 pixels, orthographic
// size 1, so one world unit is 100 pixels and the world origin is pixel (100, 100).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/render/render.h"

namespace render_test {

// Each call makes a separate texture; share one by passing the same pointer to several sprites.
inline std::shared_ptr<eng::Texture> solidTexture(int w, int h, eng::Rgba color) {
    return std::make_shared<eng::Texture>(eng::Image(w, h, color));
}

class OffscreenScene : public ::testing::Test {
protected:
    static constexpr eng::PixelSize kSize{200, 200};

    void SetUp() override {
        auto made = eng::OffscreenTarget::create(kSize);
        // A fatal failure here makes gtest skip the test body, so no test runs with a null target
        // or camera.
        ASSERT_TRUE(made.ok()) << made.error().message;
        target = std::move(*made);
        camera = world.createObject("Camera")->addComponent<eng::Camera>();
        // Half the view's height in units: 2 units span 200 pixels.
        camera->setOrthographicSize(1);
        camera->setBackgroundColor({0, 0, 0, 0});
        renderer = &world.systemOrAdd<eng::Renderer>();
    }

    // ASSERT needs a void function, so a failed capture is recorded with EXPECT and gives an empty
    // image.
    eng::Image frame() {
        renderer->render(*target);
        auto image = target->capture();
        EXPECT_TRUE(image.has_value());
        return image ? std::move(*image) : eng::Image();
    }

    // The position is set after parenting and is in world space. A 4-pixel texture at ppu 20 is
    // 0.2 units, 20 screen pixels, wide.
    eng::SpriteRenderer* addSprite(const char* name, std::shared_ptr<eng::Texture> texture, float ppu,
                                   eng::Vec2 at, eng::Object* parent = nullptr) {
        eng::Object* o = world.createObject(name, parent);
        o->setPosition({at.x, at.y, 0});
        auto* s = o->addComponent<eng::SpriteRenderer>();
        s->setSprite(eng::Sprite::whole(std::move(texture), {0.5f, 0.5f}, ppu));
        return s;
    }

    // Declared before the target, so destroyed after it; it owns what the raw pointers below refer
    // to.
    eng::World world;
    std::unique_ptr<eng::OffscreenTarget> target;
    eng::Camera* camera = nullptr;
    eng::Renderer* renderer = nullptr;
};

}  // namespace render_test
