// Decoding a phone-sized photo into the 1024-pixel picture the photo pipeline starts from,
// against decoding it whole: time, and the peak memory the decode adds (resident set, measured
// from a reset high-water mark, so the photo's own generation does not count).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/image/image.h"

namespace {

namespace fs = std::filesystem;

// One photo is 4000 * 3000 * 3 = 36,000,000 bytes as raw RGB, the yardstick for the peak_MB
// counters.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Smooth shading with seeded grain, so it compresses like a photo rather than like noise.
fs::path writePhoto(const fs::path& dir) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
    // The fixed seed gives each benchmark and repetition the same pixels, so their times and peaks
    // compare.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-12, 12);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            unsigned char* p = &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
            const double wave = 0.5 + 0.5 * std::sin(x * 0.004) * std::cos(y * 0.006);
            p[0] =
                static_cast<unsigned char>(std::clamp(static_cast<int>(220 * wave) + grain(random), 0, 255));
            // The ramp ends at 3999 * 255 / 4000 = 254; grain can push that to 266 or pull the
            // left edge to -12, which would wrap in a byte without the clamp.
            p[1] = static_cast<unsigned char>(std::clamp(x * 255 / kWidth + grain(random), 0, 255));
            p[2] = static_cast<unsigned char>(std::clamp(y * 255 / kHeight + grain(random), 0, 255));
        }
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // With a null buffer and no flags TurboJPEG allocates the output itself, hence tjFree below;
    // pitch 0 means tightly packed rows.
    tjCompress2(encoder, rgb.data(), kWidth, 0, kHeight, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, 0);
    tjDestroy(encoder);
    const fs::path file = dir / "photo.jpg";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg), static_cast<std::streamsize>(size));
    tjFree(jpeg);
    return file;
}

// Returns the number after the first line starting with the field, 0 if none does; pass the colon
// too, since stol skips blanks but not a colon. "VmRSS:   5120 kB" gives 5120.
long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return 0;
}

// Writing 5 makes Linux lower VmHWM to the current resident size.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void decodePhoto(benchmark::State& state, int maxSide) {
    const fs::path dir = fs::temp_directory_path() / ("decider-image-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = writePhoto(dir);
    const eng::DecodeLimits limits{.maxSide = maxSide};
    long peakKb = 0;
    int width = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Free heap pages go back to the system first; otherwise the decode could reuse them
        // without raising the resident size, and its peak would read too low.
        malloc_trim(0);
        resetPeak();
        const long baseKb = statusKb("VmRSS:");
        state.ResumeTiming();
        auto image = eng::decodeImageFile(file, limits);
        state.PauseTiming();
        if (!image)
            state.SkipWithError(image.error().message.c_str());
        else
            width = image->width();
        // Keeps the worst iteration. The image lives until the loop body ends, after timing
        // resumes, so releasing it is timed.
        peakKb = std::max(peakKb, statusKb("VmHWM:") - baseKb);
        state.ResumeTiming();
    }
    // Must be read before the directory is removed.
    state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / (1 << 20);
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["width"] = width;
    fs::remove_all(dir);
}

void BM_DecodePhoto4000x3000To1024(benchmark::State& state) {
    decodePhoto(state, 1024);
}
// The half-scale decode alone, without resampling: what the 1024 case spends on each step.
void BM_DecodePhoto4000x3000Half(benchmark::State& state) {
    decodePhoto(state, 2000);
}
void BM_DecodePhoto4000x3000Whole(benchmark::State& state) {
    decodePhoto(state, 0);
}
BENCHMARK(BM_DecodePhoto4000x3000To1024)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DecodePhoto4000x3000Half)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DecodePhoto4000x3000Whole)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
