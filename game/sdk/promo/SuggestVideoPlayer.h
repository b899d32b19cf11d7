// What the cross-promotion popup plays its clips with. The app binds a player factory
// (PlatformServices::makeSuggestVideoPlayer); without one, or when a clip cannot be played,
// the popup treats the clip as missing.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/ui/image.h"

namespace decider {

class SuggestVideoPlayer {
public:
    virtual ~SuggestVideoPlayer() = default;
    // Starts `file` silent and looping into `screen` (its sprite shows the current frame once
    // there is one); false when it cannot be started. A clip may still turn out not to open
    // or decode after that: Failed() says so.
    virtual bool Play(const std::filesystem::path& file, eng::ui::Image& screen) = 0;
    // Moves the clip on by `seconds` of game time and shows the frame due; called every tick
    // while it plays.
    virtual void Advance(double seconds) = 0;
    // The clip Play started did not open or decode after all (as of the last Advance).
    virtual bool Failed() const = 0;
    virtual void Stop() = 0;
};

// Plays nothing: every clip is reported as unplayable.
class NullSuggestVideoPlayer : public SuggestVideoPlayer {
public:
    bool Play(const std::filesystem::path&, eng::ui::Image&) override { return false; }
    void Advance(double) override {}
    bool Failed() const override { return false; }
    void Stop() override {}
};

// The bound factory's player, or the null one.
std::unique_ptr<SuggestVideoPlayer> MakeSuggestVideoPlayer();

}  // namespace decider
