// The desktop player of cross-promotion clips: the engine's clip player (decoded on its own
// worker, silent, looping), timed by the game time its caller passes in, its one frame texture
// shown as the screen image's sprite.
#pragma once

#include "engine/core/handle.h"
#include "engine/video/video.h"
#include "game/sdk/promo/SuggestVideoPlayer.h"

namespace decider {

class ClipSuggestVideoPlayer : public SuggestVideoPlayer {
public:
    bool Play(const std::filesystem::path& file, eng::ui::Image& screen) override;
    void Advance(double seconds) override;
    bool Failed() const override { return clip_.failed(); }
    void Stop() override;

    // Blocks until the frame of the current time is on the screen; false when the clip failed.
    // For tests and offline rendering, never for a frame loop.
    bool WaitUntilCurrent();
    const eng::video::ClipPlayer& Clip() const { return clip_; }

private:
    void ShowFrame();

    eng::video::ClipPlayer clip_;
    eng::Handle<eng::ui::Image> screen_;
    // The texture the screen's sprite holds; the clip keeps one for all its frames.
    const eng::Texture* shown_ = nullptr;
};

}  // namespace decider
