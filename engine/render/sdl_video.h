// Holds SDL's video subsystem open for as long as a window (or a headless run) needs it.
// SDL counts its own init calls, so several sessions may overlap.
#pragma once

#include "engine/core/result.h"

namespace eng {

class SdlVideo {
public:
    // Headless runs pick SDL's "dummy" video driver explicitly, so no display is touched and
    // the result does not depend on the environment the program happens to start in.
    static Result<SdlVideo> start(bool headless);

    SdlVideo(SdlVideo&& other) noexcept : active_(other.active_) { other.active_ = false; }
    SdlVideo& operator=(SdlVideo&& other) noexcept;
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    ~SdlVideo();

private:
    SdlVideo() = default;
    bool active_ = false;
};

}  // namespace eng
