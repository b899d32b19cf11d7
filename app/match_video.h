// A match rendered as a video: the match of a code played offscreen through the real flow
// (countdown, match, goal banners, result popup: the window's pictures), each frame encoded
// as it is drawn, with the sound track the match played mixed at its moments.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/pixel_types.h"
#include "scenarios/match/match.h"

namespace app {

struct MatchVideoRequest {
    scenarios::MatchRequest match;
    std::filesystem::path out;
    eng::PixelSize size{720, 1280};
    int fps = 30;  // 30 or 60
    // The match's own music when unset; "none" for none; else a track by name or number (from 1)
    // in place of the match's own.
    std::optional<std::string> music;
    // Slots 0 and 1 exchanged for the match, as a swapped replay plays them.
    bool swapSlots = false;
    // How long the result popup stays on screen at the end, seconds.
    double resultSeconds = 3;
    std::string preset = "veryfast";
    int quality = 18;  // libx264's constant rate factor
    // Asked after every tick: true ends the rendering as a failure, leaving nothing at `out`.
    std::function<bool()> stopRequested;
};

struct MatchVideo {
    scenarios::MatchResult match;
    int frames = 0;
    double seconds = 0;
    struct Goal {
        // Ticks after play was pressed: the tick of the goal, and the tick after which the first
        // frame that shows it was drawn.
        std::uint64_t tick = 0;
        std::uint64_t drawnAfterTick = 0;
        int frame = 0;
    };
    std::vector<Goal> goals;
};

struct MatchVideoError {
    // BadRequest: nothing was tried (an unknown mode or track); CannotWrite: the file could not
    // be written; Failed: the match could not be played; Stopped: stopRequested said so.
    enum class Kind { BadRequest, CannotWrite, Failed, Stopped } kind = Kind::Failed;
    std::string message;
};

// Called now and then with the share done, 0..1.
using VideoProgress = std::function<void(double done)>;

// Writes the video at request.out (beside it first, renamed into place at the end: a failure
// leaves nothing there). One at a time in a process: it runs an app of its own.
std::optional<MatchVideo> renderMatchVideo(const MatchVideoRequest& request, const VideoProgress& progress,
                                           MatchVideoError* error);

}  // namespace app
