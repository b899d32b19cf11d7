// Match videos: the file holds the match the user saw (its length, size and rate, the frames
// of its goals, the goal sound on its track), and the command's exit codes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/match_video.h"
#include "app/video_worker.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "engine/video/video.h"
#include "scenarios/match/match.h"
#include "tests/app/run_program.h"
#include "tests/game/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Of the luma (BT.709), as video quality is measured: the colour planes of H.264 keep a
// quarter of the pixels, so flags and coloured text lose their edges' colour by design.
double psnr(const eng::Image& a, const eng::Image& b) {
    // The weights add up to 1, so the luma stays in the range 0 to 255 and 255 is the right peak
    // for the ratio below.
    auto luma = [](eng::Rgba p) { return 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b; };
    double sum = 0;
    const auto pa = a.pixels(), pb = b.pixels();
    // Goes by the pixel count of the first picture, so both must have the same size.
    for (std::size_t i = 0; i < pa.size(); ++i) {
        const double d = luma(pa[i]) - luma(pb[i]);
        sum += d * d;
    }
    const double mse = sum / static_cast<double>(pa.size());
    // Equal pictures would divide by zero, so they get 99, well above the threshold used. A mean
    // squared error of 65.025 gives 10 * log10(1000) = 30 dB; the 35 dB asked for below allows an
    // error of about 20.6.
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Loudness of a stretch given in seconds. Left and right samples alternate, so second 1 at 48,000
// Hz starts at index 96,000; doubling after the cast keeps the start on a left sample. A start
// before zero and an end past the track are cut to the track, and an empty stretch gives 0.
double rms(const std::vector<float>& stereo, double from, double to, int rate) {
    const auto begin = static_cast<std::size_t>(std::max(0.0, from) * rate) * 2;
    const auto end = std::min(stereo.size(), static_cast<std::size_t>(to * rate) * 2);
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += double(stereo[i]) * stereo[i];
    return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0;
}

// Both the video and the second playing start from this request, which is what makes their frames
// comparable.
scenarios::MatchRequest goalMatch() {
    scenarios::MatchRequest r;
    r.mode = 1;
    r.seed = 0x7F3A21C9;  // a goal at 4' of 10'
    r.time = 10;
    return r;
}

// One short match rendered once; its frames checked against a second, independent offscreen
// playing of the same code (a frame off by one scores below 30 dB).
TEST(AppVideo, TheFileHoldsTheMatchItsGoalsAndTheirSound) {
    eng::setLogLevel(eng::LogLevel::Error);
    const fs::path dir = decider::testing::freshFolder("video");
    app::MatchVideoRequest request;
    request.match = goalMatch();
    request.out = dir / "match.mp4";
    request.size = {360, 640};
    request.music = "none";  // the effects alone, so a silent stretch is silent
    app::MatchVideoError error;
    std::vector<double> progress;
    auto video = app::renderMatchVideo(
        request, [&](double d) { progress.push_back(d); }, &error);
    ASSERT_TRUE(video) << error.message;
    // Without a goal the loops over goals below would check nothing and still pass.
    ASSERT_FALSE(video->goals.empty()) << "the fixture's match has a goal";
    EXPECT_EQ(video->match.code, "7F3A-21C9");
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1);
    // The finished video must be the only thing in the folder, with no working file left beside
    // it.
    for (const auto& entry : fs::directory_iterator(dir)) EXPECT_EQ(entry.path().filename(), "match.mp4");

    // Countdown, ten seconds of play and the result popup's three.
    auto decoder = eng::video::VideoDecoder::open(request.out);
    ASSERT_TRUE(decoder) << decoder.error().message;
    const eng::video::VideoInfo info = (*decoder)->info();
    EXPECT_EQ(info.size, (eng::PixelSize{360, 640}));
    EXPECT_DOUBLE_EQ(info.frameRate, 30);
    EXPECT_EQ(info.frameCount, video->frames);
    EXPECT_NEAR(info.duration, video->seconds, 1e-6);
    // Ten seconds of play and three of result are fixed; the countdown may take between two and
    // six.
    EXPECT_GT(info.duration, 10 + 3 + 2);
    EXPECT_LT(info.duration, 10 + 3 + 6);

    // The same ticks drawn offscreen by a second app playing the same code.
    std::vector<eng::Image> expected(video->goals.size());
    {
        scenarios::MatchRequest again = goalMatch();
        auto sdl = eng::SdlVideo::start(true);
        auto session = scenarios::MatchSession::open(again);
        ASSERT_TRUE(session);
        eng::Renderer& renderer = session->world().systemOrAdd<eng::Renderer>();
        renderer.setScreenSize(request.size);
        std::uint64_t ticks = 0;
        // Every frame, as the video's were: the renderer keeps pictures from frame to frame.
        session->request().everyTick = [&] {
            // Play runs at 60 ticks a second and the video at 30 frames, so a frame is drawn after
            // every second tick: ticks 2, 4, 6 and so on.
            if (++ticks % 2 != 0) return;
            auto frame = renderer.renderToImage(request.size);
            // Keeps only the frames of the goals. If drawing fails an empty picture is stored,
            // which the width check further down reports.
            for (std::size_t i = 0; i < video->goals.size(); ++i)
                if (video->goals[i].drawnAfterTick == ticks) expected[i] = frame.value_or(eng::Image{});
        };
        ASSERT_TRUE(session->play());
    }
    std::vector<int> frames;
    for (const auto& g : video->goals) frames.push_back(g.frame);
    // The decoder gives the frames one after another, so the loop counts them from zero and picks
    // out those of the goals. A false value without an error is the end of the video.
    for (int frame = 0;; ++frame) {
        auto next = (*decoder)->decodeNext();
        ASSERT_TRUE(next) << next.error().message;
        if (!*next) break;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (frames[i] != frame) continue;
            auto picture = (*decoder)->image();
            ASSERT_TRUE(picture);
            // An unfilled picture has no such width, so this catches a goal that the second
            // playing didn't reach before the two are compared pixel by pixel.
            ASSERT_EQ(expected[i].width(), 360) << "the second playing reached goal " << i;
            EXPECT_GT(psnr(*picture, expected[i]), 35) << "goal " << i << " at frame " << frame;
        }
    }

    // The goal sound is on the track from the goal's moment; the result popup's last second,
    // with the match over and no music, is silent.
    std::ifstream in(request.out, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto track = eng::video::decodeSound(std::as_bytes(std::span(bytes)), 48'000, "match.mp4");
    ASSERT_TRUE(track) << track.error().message;
    // The size counts both channels, so it is halved before dividing by the rate. Sound and
    // picture may differ by a twentieth of a second.
    EXPECT_NEAR(static_cast<double>(track->size()) / 2 / 48'000, info.duration, 0.05);
    for (const auto& g : video->goals) {
        // Ticks are turned into seconds at 60 a second, and the half second from there must hold
        // the goal's sound.
        const double at = static_cast<double>(g.tick) / 60;
        EXPECT_GT(rms(*track, at, at + 0.5, 48'000), 0.02) << "goal at " << at << " s";
    }
    EXPECT_LT(rms(*track, info.duration - 1, info.duration, 48'000), 1e-3);
}

// A swapped replay's video: the same code with the participants on the other sides.
TEST(AppVideo, SwappedSlotsPlayTheSameCodeWithTheSidesExchanged) {
    eng::setLogLevel(eng::LogLevel::Error);
    const fs::path dir = decider::testing::freshFolder("swap");
    app::MatchVideoRequest request;
    request.match = goalMatch();
    request.match.time = 5;
    request.size = {90, 160};
    request.resultSeconds = 0.5;
    app::MatchVideoError error;
    std::optional<app::MatchVideo> sides[2];
    // The request is reused, and only the swap and the file name change between the two runs.
    for (int swapped = 0; swapped < 2; ++swapped) {
        request.swapSlots = swapped == 1;
        request.out = dir / (std::to_string(swapped) + ".mp4");
        sides[swapped] = app::renderMatchVideo(request, {}, &error);
        ASSERT_TRUE(sides[swapped]) << error.message;
    }
    EXPECT_EQ(sides[1]->match.home, sides[0]->match.away);
    EXPECT_EQ(sides[1]->match.away, sides[0]->match.home);
    // The code stands for the match and not for who is on which side, so the swap must not alter
    // it.
    EXPECT_EQ(sides[1]->match.code, sides[0]->match.code);
}

using Outcome = decider::testing::ProgramOutcome;

// Takes the arguments by value, because the command's name is put in front of them.
Outcome runVideo(std::vector<std::string> args, const fs::path& dir) {
    args.insert(args.begin(), "video");
    return decider::testing::runProgram(args, dir);
}

TEST(AppVideo, BadArgumentsAndUnwritableFilesAreRefusedWithNothingLeft) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The folder starts with one directory and one plain file. They serve as targets that can't be
    // written, and as the exact contents each case must leave behind.
    const fs::path dir = decider::testing::freshFolder("args");
    const fs::path folder = dir / "folder", file = dir / "file";
    fs::create_directories(folder);
    std::ofstream(file) << "kept";
    const std::string out = (dir / "out.mp4").string();
    const std::vector<std::string> match = {"--mode", "1", "--seed", "7F3A-21C9",
                                            "--time", "1", "--size", "180x320"};
    // Extra options go after the valid ones, so a second --size follows the first; the expected
    // message requires the later one to count.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = match;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // Code 2 stands for arguments that are refused, code 1 for a file that can't be written.
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string says;
    };
    // The last two rows have well-formed arguments and fail only at the file: one names a folder
    // that doesn't exist, the other uses a plain file as a folder.
    const std::vector<Case> cases = {
        {{"--seed", "7F3A-21C9", "--out", out}, 2, "--mode is required"},
        {{"--mode", "1", "--out", out}, 2, "--seed is required"},
        {match, 2, "--out is required"},
        {with({"--out", out, "--fps", "25"}), 2, "--fps: '25' is not 30 or 60"},
        {with({"--out", out, "--size", "181x320"}), 2, "not a size of even sides"},
        {{"--mode", "9", "--seed", "1", "--out", out}, 2, "there is no mode 9"},
        {with({"--out", out, "--music", "no such track"}), 2, "--music: no track 'no such track'"},
        {with({"--out", out, "--frames", "3"}), 2, "unknown option '--frames'"},
        {with({"--out", folder.string()}), 2, "not a file that can be written"},
        {with({"--out", (dir / "missing" / "out.mp4").string()}), 1, "cannot write the file"},
        {with({"--out", (file / "out.mp4").string()}), 1, "cannot write the file"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        const Outcome r = runVideo(c.args, dir);
        EXPECT_EQ(r.code, c.code) << line << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << line << "\n" << r.err;
        if (c.code == 2) {
            EXPECT_NE(r.err.find("see 'decider video --help'"), std::string::npos) << r.err;
        }
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(dir))
            left.push_back(entry.path().filename().string());
        // Directory entries come in no set order, so they are sorted before the comparison.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"file", "folder"})) << line;
    }
    // The listing above sees only the top level, so the inside of the folder is checked apart.
    EXPECT_TRUE(fs::is_empty(folder));
}

// The app's worker: the program itself, reporting its progress; dropped early, it leaves
// nothing behind.
TEST(AppVideo, TheAppsWorkerRendersTheVideoAndADroppedOneLeavesNothing) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path dir = decider::testing::freshFolder("worker");
    fs::create_directories(dir / "data");
    decider::MatchVideoJob job;
    job.seed = 0x7F3A21C9;
    job.time = 1;
    job.swapped = true;
    job.dataDir = dir / "data";
    job.out = dir / "match.mp4";
    {
        auto worker = app::startVideoWorker(DECIDER_PROGRAM, job);
        ASSERT_TRUE(worker);
        decider::BackgroundVideo::State state;
        std::vector<double> seen;
        // Keeps a progress value only when it differs from the one before, so repeated reports
        // don't count towards the three wanted. The finished state ends the loop without being
        // added.
        while (!(state = worker->next()).finished)
            if (seen.empty() || seen.back() != state.progress) seen.push_back(state.progress);
        EXPECT_EQ(state.error, "");
        EXPECT_EQ(state.progress, 1);
        EXPECT_GE(seen.size(), 3u) << "progress on the way";
        auto decoder = eng::video::VideoDecoder::open(job.out);
        ASSERT_TRUE(decoder) << decoder.error().message;
        // The job names no size, so this is the one the worker chooses.
        EXPECT_EQ((*decoder)->info().size, (eng::PixelSize{720, 1280}));
    }
    // Removed so that a video found later can only come from the second worker.
    fs::remove(job.out);
    {
        auto worker = app::startVideoWorker(DECIDER_PROGRAM, job);
        ASSERT_TRUE(worker);
        // Polled once to show that the work is still going on; the end of the block then drops the
        // worker in the middle of it.
        EXPECT_FALSE(worker->poll().finished);
    }
    EXPECT_TRUE(fs::is_empty(dir / "data"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"data"});

    job.time = 0;  // refused by the command: its reason comes back
    auto refused = app::startVideoWorker(DECIDER_PROGRAM, job);
    ASSERT_TRUE(refused);
    decider::BackgroundVideo::State state;
    // Progress is of no interest here; the loop only waits for the final state, which carries the
    // error text.
    while (!(state = refused->next()).finished) {
    }
    EXPECT_NE(state.error.find("--time"), std::string::npos) << state.error;
}

}  // namespace
