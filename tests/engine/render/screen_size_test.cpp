// The renderer's screen-size notice: what follows the screen listens instead of asking every
// tick, so a change must reach every listener once, and a size set again must reach none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/render.h"

namespace {

using eng::PixelSize;

TEST(ScreenSize, EachChangeReachesEveryListenerOnceInOrder) {
    eng::World world;
    auto& renderer = world.systemOrAdd<eng::Renderer>();
    std::vector<std::string> heard;
    auto note = [&](const char* who) {
        return [&heard, who](PixelSize s) {
            heard.push_back(std::string(who) + std::to_string(s.width) + "x" + std::to_string(s.height));
        };
    };
    const int a = renderer.addScreenListener(note("a"));
    renderer.addScreenListener(note("b"));
    renderer.setScreenSize(eng::Renderer::kDefaultScreenSize);  // no change
    renderer.setScreenSize({720, 1600});
    renderer.setScreenSize({720, 1600});
    EXPECT_EQ(heard, (std::vector<std::string>{"a720x1600", "b720x1600"}));
    renderer.removeScreenListener(a);
    heard.clear();
    // A window attached at another size is a change too; detaching keeps the size.
    auto window = eng::OffscreenTarget::create({1280, 720});
    ASSERT_TRUE(window.ok()) << window.error().message;
    renderer.attachScreen(window->get());
    renderer.attachScreen(nullptr);
    EXPECT_EQ(renderer.screenSize(), (PixelSize{1280, 720}));
    EXPECT_EQ(heard, (std::vector<std::string>{"b1280x720"}));
}

// A listener may take others away or add one while it is told: the one taken away is not told,
// the one added hears from the next change on.
TEST(ScreenSize, ListenersChangedDuringANoticeTakeEffectAtOnce) {
    eng::World world;
    auto& renderer = world.systemOrAdd<eng::Renderer>();
    std::vector<std::string> heard;
    int second = 0;
    renderer.addScreenListener([&](PixelSize) {
        heard.push_back("first");
        renderer.removeScreenListener(second);
        renderer.addScreenListener([&](PixelSize) { heard.push_back("added"); });
    });
    second = renderer.addScreenListener([&](PixelSize) { heard.push_back("second"); });
    renderer.setScreenSize({100, 200});
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    heard.clear();
    renderer.setScreenSize({200, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
