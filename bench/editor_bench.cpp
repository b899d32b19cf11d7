// The participant editor at 1080 x 1920 on the software renderer, in a booted app.
//
// BM_OptionsFrame: one frame of the options popup over the arena, what the editor opens over.
// BM_EditorOpenFlags: from the options popup's Edit to the first frame of the editor on the
// 249 flags (three ticks: the first selection lands two frames after the show).
// BM_EditorScrollFlags: the flags' grid scrolled from top to bottom, one step a frame (about
// two seconds of scrolling at 60 fps); each iteration is one frame (a tick and an offscreen
// draw); p99_ms is the 99th percentile frame. icon_textures / icon_texture_MB: the distinct
// textures the grid's cells drew and their pixels (the flags' own for a few frames, then their
// copies at the shown size); icon_copy_MB: the copies the grid made; flag_source_MB: the flags'
// own pictures decoded so far; cells: the row cells ever made; most_copies_a_frame: the most
// icon copies one scrolling frame made. BM_EditorScrollFlagsAfterLook: the same scroll after
// the opened grid has rested for 150 frames.
// BM_PhotoPipeline4000x3000: a 4000 x 3000 JPEG from the gallery's answer to the icon in the
// grid: decode to at most 1024, the crop, the 128 x 128 icon written, the catalogue saved and
// the grid rebuilt, and the frame that shows it; decode_ms and ok_to_grid_ms split it.
// BM_GalleryOpen5000 / BM_GalleryScroll5000: the desktop gallery on a folder of 5,000 photos.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "boot/game_app.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/image/image.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"
#include "game/core/LevelManager.h"
#include "game/core/Platform.h"
#include "game/data/DataManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/participants/NotifyParticipantAdd.h"
#include "game/ui/screens/ScreenLoading.h"

namespace {

namespace fs = std::filesystem;
using namespace decider;
using Clock = std::chrono::steady_clock;

constexpr eng::PixelSize kScreen{1080, 1920};

struct App {
    explicit App(const std::string& name) {
        folder =
            fs::temp_directory_path() / ("decider-editor-bench-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        app::CommandLine cl;
        cl.headless = true;
        cl.dataDir = folder.string();
        if (auto v = eng::SdlVideo::start(true)) video.emplace(std::move(v.value()));
        auto created = app::GameApp::create(cl, 7, true);
        if (!created) return;
        game = std::move(created.value());
        if (!game->boot()) return;
        renderer = &game->world().systemOrAdd<eng::Renderer>();
        renderer->setScreenSize(kScreen);
        if (auto t = eng::OffscreenTarget::create(kScreen)) target = std::move(*t);
        tick(static_cast<int>((ScreenLoading::kMaxDuration + 0.5) * 60));
        LevelManager::Instance()->MatchId = 1;
        LevelManager::Instance()->NewMatch();
        tick(2);
        // The options popup has been on screen for a moment: its first frames are not what
        // the benchmarks measure.
        for (int i = 0; i < 4; ++i) frame();
    }
    ~App() {
        game.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    bool ok() const { return game && target; }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) game->world().tick();
    }
    void frame() {
        game->world().tick();
        renderer->render(*target);
    }
    NotifyParticipantAdd* open() {
        auto* e = UIManager::Instance()->ShowNotify<NotifyParticipantAdd>(BusValue(0), false);
        tick(3);
        renderer->render(*target);
        return e;
    }

    fs::path folder;
    std::optional<eng::SdlVideo> video;
    std::unique_ptr<app::GameApp> game;
    eng::Renderer* renderer = nullptr;
    std::unique_ptr<eng::OffscreenTarget> target;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// The frame under the editor: the options popup over the arena, for comparison.
void BM_OptionsFrame(benchmark::State& state) {
    App a("options");
    if (!a.ok()) return state.SkipWithError("the app did not start");
    for (auto _ : state) a.frame();
}
BENCHMARK(BM_OptionsFrame)->Unit(benchmark::kMillisecond);

void BM_EditorOpenFlags(benchmark::State& state) {
    App a("open");
    if (!a.ok()) return state.SkipWithError("the app did not start");
    for (auto _ : state) {
        NotifyParticipantAdd* e = a.open();
        benchmark::DoNotOptimize(e);
        state.PauseTiming();
        if (e) e->OnClickedBackButton();
        a.tick(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorOpenFlags)->Unit(benchmark::kMillisecond);

void scrollFlags(benchmark::State& state, const char* name, int restFrames) {
    App a(name);
    if (!a.ok()) return state.SkipWithError("the app did not start");
    NotifyParticipantAdd* e = a.open();
    eng::ui::ListView* list = e ? e->detailListController->masterScroller.get() : nullptr;
    if (!list) return state.SkipWithError("no grid");
    for (int i = 0; i < restFrames; ++i) a.frame();
    std::size_t copies = e->detailListController->Icons().Count(), mostCopies = 0;
    const float end = list->scrollSize();
    const float step = end / 120;
    float at = 0;
    std::vector<double> frames;
    std::set<const eng::Texture*> textures;
    for (auto _ : state) {
        at = at + step > end ? 0 : at + step;
        const auto t0 = Clock::now();
        list->setScrollPosition(at);
        a.frame();
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        state.PauseTiming();
        const std::size_t nowCopies = e->detailListController->Icons().Count();
        mostCopies = std::max(mostCopies, nowCopies - copies);
        copies = nowCopies;
        for (ParticipantAddDetailRowItemView* row : e->detailListController->ActiveRows())
            for (const auto& slot : row->Items)
                if (slot->object().activeSelf() && slot->imgIcon->sprite())
                    textures.insert(slot->imgIcon->sprite()->texture.get());
        state.ResumeTiming();
    }
    double bytes = 0;
    for (const eng::Texture* t : textures) bytes += 4.0 * t->width() * t->height();
    state.counters["p99_ms"] = percentile(frames, 0.99);
    state.counters["p50_ms"] = percentile(frames, 0.50);
    state.counters["icon_textures"] = static_cast<double>(textures.size());
    state.counters["icon_texture_MB"] = bytes / (1024.0 * 1024.0);
    state.counters["icon_copy_MB"] =
        static_cast<double>(e->detailListController->Icons().Bytes()) / (1024.0 * 1024.0);
    double sources = 0;
    for (const ParticipantAddDetailRowItemModel& row : e->detailListController->Data())
        for (const ItemRef& item : row.Items)
            if (item && item->sprIcon && item->sprIcon->texture && item->sprIcon->texture->decoded())
                sources += 4.0 * item->sprIcon->texture->width() * item->sprIcon->texture->height();
    state.counters["flag_source_MB"] = sources / (1024.0 * 1024.0);
    state.counters["cells"] = list->createdCellCount();
    state.counters["most_copies_a_frame"] = static_cast<double>(mostCopies);
}

void BM_EditorScrollFlags(benchmark::State& state) {
    scrollFlags(state, "scroll", 0);
}
BENCHMARK(BM_EditorScrollFlags)->Unit(benchmark::kMillisecond)->Iterations(600);

// The same after the grid has been looked at for two and a half seconds, as a person does
// before scrolling: the copies made while it rested.
void BM_EditorScrollFlagsAfterLook(benchmark::State& state) {
    scrollFlags(state, "scroll-look", 150);
}
BENCHMARK(BM_EditorScrollFlagsAfterLook)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_PhotoPipeline4000x3000(benchmark::State& state) {
    App a("photo");
    if (!a.ok()) return state.SkipWithError("the app did not start");
    // The phone photo: a JPEG of 4000 x 3000 with some detail in it.
    const fs::path jpeg = a.folder / "photo.jpg";
    {
        eng::Image big(4000, 3000);
        for (int y = 0; y < 3000; ++y)
            for (int x = 0; x < 4000; ++x)
                big.at(x, y) = {static_cast<std::uint8_t>(x * 255 / 4000),
                                static_cast<std::uint8_t>(y * 255 / 3000),
                                static_cast<std::uint8_t>((x ^ y) & 0xFF), 255};
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(big.pixels().data(), 4000, 3000, 32,
                                                                  4000 * 4, SDL_PIXELFORMAT_RGBA32);
        const bool saved = surface && IMG_SaveJPG(surface, jpeg.string().c_str(), 90) == 0;
        SDL_FreeSurface(surface);
        if (!saved) return state.SkipWithError("could not write the JPEG");
    }
    eng::DeviceServices& device = *Platform::Get()->device;
    auto gallery = std::make_unique<eng::RecordingGalleryPicker>();
    auto cropper = std::make_unique<eng::RecordingImageCropper>();
    eng::RecordingGalleryPicker* g = gallery.get();
    eng::RecordingImageCropper* c = cropper.get();
    device.gallery = std::move(gallery);
    device.cropper = std::move(cropper);
    NotifyParticipantAdd* e = a.open();
    for (ParticipantAddTitleItemView* v : e->titleListController->ActiveCells())
        if (v->Data()->Type == ParticipantType::Custom) e->OnSelectTitleItem(v, false, false);
    double decodeMs = 0, okMs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        e->TakePhotoFromGallery();
        g->answer(jpeg);
        const auto t1 = Clock::now();
        c->accept();
        a.frame();
        const auto t2 = Clock::now();
        decodeMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        okMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.PauseTiming();
        // Keep the catalogue small: the next upload must not pay for the earlier ones.
        CatalogueRef custom = DataManager::Instance()->UserListDefaultSO();
        if (custom && custom->Items && custom->Items->size() > 50) {
            custom->Items->clear();
            custom->SetData();
        }
        state.ResumeTiming();
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    // Picked to the cropping view (the decode), and the cropping view's OK to the drawn grid.
    state.counters["decode_ms"] = decodeMs / n;
    state.counters["ok_to_grid_ms"] = okMs / n;
}
BENCHMARK(BM_PhotoPipeline4000x3000)->Unit(benchmark::kMillisecond)->Iterations(10);

// A pictures folder of 5,000 small photos, written once per run.
fs::path bigFolder(const fs::path& under) {
    const fs::path dir = under / "Pictures";
    fs::create_directories(dir);
    const eng::Image tiny(48, 36, {90, 160, 220, 255});
    for (int i = 0; i < 5000; ++i)
        (void)eng::savePng(tiny, dir / ("IMG_" + std::to_string(10000 + i) + ".png"));
    return dir;
}

// BM_GalleryOpen5000: the gallery opened on 5,000 photos to its first frame (the listing, the
// grid, no thumbnail waited for). BM_GalleryScroll5000: one frame of scrolling through them
// while thumbnails arrive from the worker; p99_ms as above.
void BM_GalleryOpen5000(benchmark::State& state) {
    App a("gallery-open");
    if (!a.ok()) return state.SkipWithError("the app did not start");
    eng::ui::DesktopGalleryPicker gallery(a.game->world(), false, a.game->world().system<eng::InputSystem>(),
                                          bigFolder(a.folder));
    for (auto _ : state) {
        gallery.pickImage("Select A Photo", "image/*", [](std::optional<fs::path>) {});
        a.frame();
        state.PauseTiming();
        gallery.cancel();
        a.tick();
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(gallery.listing().pictures.size());
}
BENCHMARK(BM_GalleryOpen5000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GalleryScroll5000(benchmark::State& state) {
    App a("gallery-scroll");
    if (!a.ok()) return state.SkipWithError("the app did not start");
    eng::ui::DesktopGalleryPicker gallery(a.game->world(), false, a.game->world().system<eng::InputSystem>(),
                                          bigFolder(a.folder));
    gallery.pickImage("Select A Photo", "image/*", [](std::optional<fs::path>) {});
    a.frame();
    eng::ui::ListView* list = nullptr;
    if (eng::Object* o = gallery.overlay())
        if (eng::Object* grid = o->findChild("Grid")) list = grid->getComponent<eng::ui::ListView>();
    if (!list) return state.SkipWithError("no grid");
    std::vector<double> frames;
    float at = 0;
    for (auto _ : state) {
        at += 40;  // 2,400 units a second at 60 fps: a brisk flick
        const auto t0 = Clock::now();
        list->setScrollPosition(std::min(at, list->scrollSize()));
        a.frame();
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["p99_ms"] = percentile(frames, 0.99);
    state.counters["thumbnails"] = gallery.thumbnailsReady();
    state.counters["cells"] = list->createdCellCount();
}
BENCHMARK(BM_GalleryScroll5000)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
