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
    // Plays `file` silent and looping into `screen` (its sprite shows the current frame);
    // false when the clip cannot be opened or decoded.
    virtual bool Play(const std::filesystem::path& file, eng::ui::Image& screen) = 0;
    virtual void Stop() = 0;
};

// Plays nothing: every clip is reported as unplayable.
class NullSuggestVideoPlayer : public SuggestVideoPlayer {
public:
    bool Play(const std::filesystem::path&, eng::ui::Image&) override { return false; }
    void Stop() override {}
};

// The bound factory's player, or the null one.
std::unique_ptr<SuggestVideoPlayer> MakeSuggestVideoPlayer();

}  // namespace decider
