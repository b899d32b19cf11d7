// The UI system's tick in a steady state: the canvases follow the screen without a heap
// allocation per tick.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "ui_test_support.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

// GCC cannot see that this new and delete pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace ui_test {
namespace {

class UiTickTest : public UiFixture {};

TEST_F(UiTickTest, ASteadyTickAllocatesNothing) {
    eng::Object* second = world.createObject("Second canvas");
    second->addComponent<Canvas>()->setSortingOrder(5);
    element("box", {100, 100}, {50, 50});
    world.runTicks(3);
    auto* ui = world.system<UiSystem>();
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->canvases().size(), 2u);

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 10; ++i) ui->tick(world.clock());
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);

    // A resize still reaches every canvas.
    renderer.setScreenSize({540, 960});
    ui->tick(world.clock());
    EXPECT_FLOAT_EQ(second->localPosition().x, 270);
    EXPECT_FLOAT_EQ(canvasObject->localPosition().x, 270);
}

}  // namespace
}  // namespace ui_test
