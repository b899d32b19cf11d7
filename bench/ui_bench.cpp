// The UI on a screen of 200 elements (cards of an image, a label and a button, laid out by
// anchors) at 540 x 960: a full re-layout, a steady offscreen frame against an empty frame of
// the same size, the same screen faded out by its canvas group, a frame after every text
// changed, a raycast, and a tick of the UI with the screen up. Time is per frame. Offscreen
// frames use SDL's software renderer, whose pixel fills dominate them.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "tests/engine/ui/ui_screens.h"

namespace {

constexpr eng::PixelSize kScreen{540, 960};
constexpr int kElements = 200;

struct Scene {
    Scene() {
        renderer.setScreenSize(kScreen);
        canvasObject = world.createObject("Canvas");
        canvasObject->addComponent<eng::ui::CanvasScaler>();
        canvas = canvasObject->addComponent<eng::ui::Canvas>();
        auto made = eng::OffscreenTarget::create(kScreen);
        if (made) target = std::move(*made);
    }
    eng::World world;
    eng::Renderer& renderer = world.systemOrAdd<eng::Renderer>();
    eng::Object* canvasObject = nullptr;
    eng::ui::Canvas* canvas = nullptr;
    std::unique_ptr<eng::OffscreenTarget> target;
};

// One iteration is one frame (or one re-layout, tick or raycast); elements/s shows the rate.
void perFrame(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_Layout200(benchmark::State& state) {
    Scene s;
    ui_screens::buildElementScreen(s.world, s.canvasObject, kElements);
    for (auto _ : state) s.canvas->relayout();
    perFrame(state);
}
BENCHMARK(BM_Layout200);

void BM_EmptyFrame(benchmark::State& state) {
    Scene s;
    for (auto _ : state) s.renderer.render(*s.target);
    perFrame(state);
}
BENCHMARK(BM_EmptyFrame);

void BM_Render200(benchmark::State& state) {
    Scene s;
    ui_screens::buildElementScreen(s.world, s.canvasObject, kElements);
    s.renderer.render(*s.target);  // texts laid out and rasterised once
    for (auto _ : state) s.renderer.render(*s.target);
    perFrame(state);
    state.counters["draw_calls"] = s.renderer.stats().drawCalls;
}
BENCHMARK(BM_Render200);

void BM_Render200Hidden(benchmark::State& state) {
    Scene s;
    eng::Object* screen = ui_screens::buildElementScreen(s.world, s.canvasObject, kElements);
    screen->addComponent<eng::ui::CanvasGroup>()->setAlpha(0);
    for (auto _ : state) s.renderer.render(*s.target);
    perFrame(state);
    state.counters["draw_calls"] = s.renderer.stats().drawCalls;
}
BENCHMARK(BM_Render200Hidden);

// A frame right after every text changed: layout and rasterising included.
void BM_Render200FreshText(benchmark::State& state) {
    Scene s;
    eng::Object* screen = ui_screens::buildElementScreen(s.world, s.canvasObject, kElements);
    std::vector<eng::ui::Text*> texts;
    screen->getComponentsInChildren(texts);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i]->setText("Card " + std::to_string(i) + " / " + std::to_string(round));
        s.renderer.render(*s.target);
    }
    perFrame(state);
}
BENCHMARK(BM_Render200FreshText);

// What a pointer event costs: a raycast through the whole screen, missing every card.
void BM_Raycast200(benchmark::State& state) {
    Scene s;
    ui_screens::buildElementScreen(s.world, s.canvasObject, kElements);
    auto* ui = s.world.system<eng::ui::UiSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(ui->raycast({3, 3}));
    perFrame(state);
}
BENCHMARK(BM_Raycast200);

void BM_Tick200(benchmark::State& state) {
    Scene s;
    ui_screens::buildElementScreen(s.world, s.canvasObject, kElements);
    s.world.runTicks(3);
    for (auto _ : state) s.world.tick();
    perFrame(state);
}
BENCHMARK(BM_Tick200);

}  // namespace

BENCHMARK_MAIN();
