/*
 * Turns the `video` arguments into a render request, renders the match and maps the outcome to an
 * exit code. parseVideoOptions fills the request from the command's own options, then from the
 * global ones; runVideoCommand adds the stop check and hands it to renderMatchVideo, whose
 * callback drives VideoProgressView. Progress and errors go to standard error, and the result goes
 * to standard output only once the video has been made.
 */
#include "app/video_command.h"

#include <unistd.h>

#include <cmath>
#include <iostream>
#include <sstream>

#include "app/simulate_command.h"
#include "boot/stop_signals.h"
#include "engine/core/log.h"

namespace app {
namespace {

eng::Result<eng::PixelSize> readSize(OptionReader& r) {
    auto v = r.value("a size such as 720x1280");
    if (!v) return v.error();
    // Two whole numbers around an 'x', nothing else; even sides, as 4:2:0 video needs.
    const std::size_t x = v->find('x');
    // Without an 'x' both halves stay empty and end in the error below; x + 1 would otherwise wrap
    // from npos to 0 and read the whole text as a height.
    const auto w = x == std::string::npos ? std::nullopt : parseWholeNumber(v->substr(0, x));
    const auto h = x == std::string::npos ? std::nullopt : parseWholeNumber(v->substr(x + 1));
    // The limits are inclusive and apply to each side by itself: 1920x1080 passes, while 3840x2160
    // fails because its width is over 2160. Checking here also keeps the casts to int in range.
    if (!w || !h || *w < 90 || *h < 160 || *w > 2160 || *h > 3840 || *w % 2 || *h % 2)
        return eng::Error{"--size: '" + *v + "' is not a size of even sides from 90x160 to 2160x3840"};
    return eng::PixelSize{static_cast<int>(*w), static_cast<int>(*h)};
}

// A bar on a terminal; on anything else a plain line at every tenth, for logs and the app.
class VideoProgressView {
public:
    explicit VideoProgressView(bool terminal) : terminal_(terminal) {}
    void show(double done) {
        // Rounded down, so 0.999 still shows 99% and 100% waits until done reaches 1.
        const int percent = static_cast<int>(std::floor(done * 100));
        if (!terminal_) {
            // lastTenth_ starts at -1, so 0% gets a line too. A step from 38 to 41 prints 41%, as
            // 4 is over 3; 45 after that prints nothing.
            if (percent / 10 > lastTenth_ || percent == 100) {
                lastTenth_ = percent / 10;
                std::cerr << "decider video: " << percent << "%\n" << std::flush;
            }
            return;
        }
        constexpr int kWidth = 40;
        // 55% fills 22 of the 40 cells. done has to stay within 0 to 1: outside it one of the two
        // lengths turns negative and its cast to size_t becomes huge.
        const int filled = percent * kWidth / 100;
        std::cerr << "\r  [" << std::string(static_cast<std::size_t>(filled), '#')
                  << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << percent << "% "
                  << std::flush;
    }
    void finish() {
        // A full bar line takes 50 columns, so 60 spaces wipe it and leave the cursor at the start
        // of an empty line.
        if (terminal_) std::cerr << "\r" << std::string(60, ' ') << "\r" << std::flush;
    }

private:
    bool terminal_;
    int lastTenth_ = -1;
};

}  // namespace

eng::Result<MatchVideoRequest> parseVideoOptions(const CommandLine& cl) {
    MatchVideoRequest o;
    bool modeGiven = false;
    OptionReader r(cl.rest);
    while (r.next()) {
        // The shared readers answer in three ways: an error, true when they took the option, or
        // false, which passes it on to the next reader and at last to the chain below.
        auto common = readMatchOption(r, o.match, modeGiven);
        if (!common) return common.error();
        if (*common) continue;
        auto named = readNameOption(r, o.match);
        if (!named) return named.error();
        if (*named) continue;
        const std::string arg = r.option();
        if (arg == "--music") {
            auto v = r.value("a track's name or number, or none");
            if (!v) return v.error();
            o.music = *v;
        } else if (arg == "--swap") {
            o.swapSlots = true;
        } else if (arg == "--out") {
            auto v = r.outputFile("a video file name");
            if (!v) return v.error();
            o.out = *v;
        } else if (arg == "--size") {
            auto size = readSize(r);
            if (!size) return size.error();
            o.size = *size;
        } else if (arg == "--fps") {
            auto n = r.number();
            if (!n) return n.error();
            if (*n != 30 && *n != 60)
                return eng::Error{"--fps: '" + std::to_string(*n) + "' is not 30 or 60"};
            o.fps = static_cast<int>(*n);
        } else {
            return unknownOption(arg, {"--mode", "--night", "--time", "--home", "--away", "--music", "--swap",
                                       "--out", "--size", "--fps", "--seed", "--data-dir"});
        }
    }
    // What is required is checked after the loop, so the options may come in any order.
    if (!modeGiven) return eng::Error{"--mode is required"};
    if (!cl.seed) return eng::Error{"--seed is required (the match code, e.g. 7F3A-21C9)"};
    if (o.out.empty()) return eng::Error{"--out is required (the video file to write)"};
    if (cl.screenshot) return eng::Error{"--screenshot is not used by video"};
    o.match.seed = *cl.seed;
    // The user's participants, read without writing anything there (the app may be running).
    if (cl.dataDir) {
        o.match.dataDir = *cl.dataDir;
        o.match.readOnlyData = true;
    }
    return o;
}

int runVideoCommand(const CommandLine& cl) {
    auto options = parseVideoOptions(cl);
    if (!options) {
        std::cerr << usageError("video", options.error().message);
        return 2;
    }
    // Standard error also carries the progress lines, and a VideoWorker reading them keeps the
    // last other line as the reason of a failure.
    if (!cl.verbose) eng::setLogLevel(eng::LogLevel::Error);
    // Stopped early, the partial file beside FILE is removed on the way out.
    installStopSignals();
    options->stopRequested = [] { return stopSignal() != 0; };
    // The terminal test is on standard error because the bar is drawn there; standard output may
    // be redirected without changing it.
    VideoProgressView view(::isatty(STDERR_FILENO) == 1);
    MatchVideoError error;
    auto video = renderMatchVideo(
        *options, [&view](double done) { view.show(done); }, &error);
    view.finish();
    if (!video) {
        if (error.kind == MatchVideoError::Kind::Stopped) {
            std::cerr << "decider video: stopped by " << stopSignalName() << "; nothing written\n";
            // SIGTERM is 15, so it gives 143, the shell's convention for a process ended by a
            // signal.
            return 128 + stopSignal();
        }
        if (error.kind == MatchVideoError::Kind::BadRequest) {
            std::cerr << usageError("video", error.message);
            return 2;
        }
        std::cerr << "decider video: " << error.message << "\n";
        return 1;
    }
    const scenarios::MatchResult& m = video->match;
    std::cout << matchText(m) << "Video: " << options->out.string() << ", " << options->size.width << "x"
              << options->size.height << " at " << options->fps << " fps, " << video->frames << " frames ("
              << video->seconds << " s)\n"
              << std::flush;
    return 0;
}

}  // namespace app
