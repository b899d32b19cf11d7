// What one frame of a match costs on the software renderer.
//
// BM_MatchFrame/<width>/<mode>/<night>: each game of the mode table (the circle arena by day
// and by night, then modes 2 to 6) played through the real flow in an app that has played it
// once before, every frame drawn offscreen at width x (width * 16 / 9), one tick per frame. Counters: p99_ms,
// the 99th percentile of a frame (its tick and its drawing); allocs_per_frame, the heap allocations of a
// frame on average, ours through operator new and SDL's (SDL_ttf's, SDL_image's) through
// SDL_SetMemoryFunctions; steady_allocs, the median frame's; layer_builds, how often the picture of the still
// renderables was made. Targets: p99 4 ms at 540 and 10 ms at 1080, 0 allocations
// per steady frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bench/counting_allocator.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "scenarios/match/match.h"

namespace {

constexpr std::uint64_t kSeed = 0x7F3A21C9;
// Long enough for goals and relaunches, short enough to draw the slow frames of a big window.
constexpr int kMatchSeconds = 20;

// --- SDL's heap, counted ---------------------------------------------------------------------

SDL_malloc_func sdlMalloc = nullptr;
SDL_calloc_func sdlCalloc = nullptr;
SDL_realloc_func sdlRealloc = nullptr;
SDL_free_func sdlFree = nullptr;

void* countedMalloc(size_t size) {
    ++bench::gAllocations;
    return sdlMalloc(size);
}
void* countedCalloc(size_t count, size_t size) {
    ++bench::gAllocations;
    return sdlCalloc(count, size);
}
void* countedRealloc(void* p, size_t size) {
    ++bench::gAllocations;
    return sdlRealloc(p, size);
}
void countedFree(void* p) {
    sdlFree(p);
}

// Before SDL allocates anything: memory it takes from one allocator must go back to it.
void countSdlAllocations() {
    SDL_GetOriginalMemoryFunctions(&sdlMalloc, &sdlCalloc, &sdlRealloc, &sdlFree);
    SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, countedFree);
}

// --- the match ---------------------------------------------------------------------------------

// A booted app with the mode's match set up; `frame` runs at the start of each frame.
std::unique_ptr<scenarios::MatchSession> openMatch(int mode, bool night, const std::function<void()>& frame,
                                                   scenarios::MatchError& error) {
    scenarios::MatchRequest request;
    request.mode = mode;
    request.night = night;
    request.seed = kSeed;
    request.time = kMatchSeconds;
    request.ticksPerFrame = [&frame] {
        frame();
        return 1;
    };
    return scenarios::MatchSession::open(request, &error);
}

struct FrameLog {
    std::vector<double> ms;
    std::vector<long> allocs;
};

void BM_MatchFrame(benchmark::State& state) {
    eng::setLogLevel(eng::LogLevel::Error);
    const int width = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    const bool night = state.range(2) != 0;
    const eng::PixelSize size{width, width * 16 / 9};

    auto video = eng::SdlVideo::start(true);
    if (!video) {
        state.SkipWithError(video.error().message.c_str());
        return;
    }
    auto target = eng::OffscreenTarget::create(size);
    if (!target) {
        state.SkipWithError(target.error().message.c_str());
        return;
    }

    std::function<void()> frame = [] {};
    scenarios::MatchError error;
    auto session = openMatch(mode, night, frame, error);
    if (!session) {
        state.SkipWithError(error.message.c_str());
        return;
    }
    eng::Renderer& renderer = session->world().systemOrAdd<eng::Renderer>();
    renderer.setScreenSize(size);

    // Each frame: draw what the last tick left, then one tick. The hook runs at the start of
    // a frame, so the time between two calls is one whole frame.
    FrameLog log;
    log.ms.reserve(static_cast<std::size_t>(kMatchSeconds + 30) * 60);
    log.allocs.reserve(log.ms.capacity());
    bool recording = false;
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> frameStart;
    long allocsAtStart = 0;
    frame = [&] {
        const auto now = Clock::now();
        const long allocs = bench::allocations();
        if (recording && frameStart) {
            log.ms.push_back(std::chrono::duration<double, std::milli>(now - *frameStart).count());
            log.allocs.push_back(allocs - allocsAtStart);
        }
        frameStart = Clock::now();
        allocsAtStart = bench::allocations();
        renderer.render(**target);
    };
    // The first match builds what a match shows on first use; the timed one plays again.
    if (!session->play(&error)) {
        state.SkipWithError(error.message.c_str());
        return;
    }
    int goals = 0;
    int buildsAtStart = 0;
    for (auto _ : state) {
        buildsAtStart = renderer.staticLayerBuilds();
        log.ms.clear();
        log.allocs.clear();
        frameStart.reset();
        recording = true;
        session->setNextSeed(kSeed);
        auto match = session->play(&error);
        recording = false;
        if (!match) {
            state.SkipWithError(error.message.c_str());
            return;
        }
        goals = match->homeScore + match->awayScore;
    }
    if (log.ms.empty()) return;
    std::vector<double> ms = log.ms;
    std::sort(ms.begin(), ms.end());
    std::vector<long> allocs = log.allocs;
    std::sort(allocs.begin(), allocs.end());
    long total = 0;
    for (long a : allocs) total += a;
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["allocs_per_frame"] = static_cast<double>(total) / static_cast<double>(allocs.size());
    state.counters["steady_allocs"] = static_cast<double>(allocs[allocs.size() / 2]);
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["goals"] = goals;
    state.counters["layer_builds"] = renderer.staticLayerBuilds() - buildsAtStart;
}

// Every game of the mode table, each at both sizes.
void registerGames() {
    auto* b = benchmark::RegisterBenchmark("BM_MatchFrame", BM_MatchFrame);
    b->ArgNames({"width", "mode", "night"})->Iterations(1)->Unit(benchmark::kMillisecond);
    for (int mode = 1; mode <= scenarios::kModeCount; ++mode)
        for (bool night : {false, true}) {
            if (night && scenarios::sceneClassOf(mode, true) == scenarios::sceneClassOf(mode, false))
                continue;
            for (int width : {540, 1080}) b->Args({width, mode, night ? 1 : 0});
        }
}

}  // namespace

int main(int argc, char** argv) {
    countSdlAllocations();
    registerGames();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
