// A match rendered as a video (decider video): drawn offscreen, encoded as H.264 with its AAC
// sound track. Reports the wall time per frame and how many times faster than the video plays
// it was made (above 1: faster than watching it).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/match_video.h"
#include "engine/core/log.h"

namespace {

void BM_MatchVideo(benchmark::State& state) {
    eng::setLogLevel(eng::LogLevel::Error);
    const auto dir =
        std::filesystem::temp_directory_path() / ("decider-video-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    app::MatchVideoRequest request;
    request.match.mode = 1;
    request.match.seed = 0x7F3A21C9;
    request.match.time = static_cast<int>(state.range(2));
    request.size = {static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 16 / 9};
    request.fps = static_cast<int>(state.range(1));
    request.out = dir / "match.mp4";
    double seconds = 0;
    int frames = 0;
    for (auto _ : state) {
        app::MatchVideoError error;
        auto video = app::renderMatchVideo(request, {}, &error);
        if (!video) {
            state.SkipWithError(error.message.c_str());
            break;
        }
        seconds += video->seconds;
        frames += video->frames;
    }
    std::filesystem::remove_all(dir);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["video_s"] =
        seconds / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["x_realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
// Width (height at 9:16), frames per second, match time.
BENCHMARK(BM_MatchVideo)
    ->Args({720, 30, 10})
    ->Args({1080, 60, 10})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
