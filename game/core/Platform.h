// What the app hands the game at start: its folders, its store and the device's services.
// Bound once per run like the service world; tests bind their own.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/device/device.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "game/data/DataModel.h"

namespace decider {

class SuggestVideoPlayer;
class BackgroundVideo;
struct MatchVideoJob;

struct PlatformServices {
    eng::Folders folders;
    eng::DataStore* store = nullptr;
    eng::DeviceServices* device = nullptr;
    // Decodes a PNG file into a sprite (whole picture, pivot at its centre, 100 pixels per
    // unit); none when the file cannot be read. Unset where nothing draws (some tests).
    std::function<SpriteRef(const std::filesystem::path&)> loadSprite;
    // What the scene controller and the UI manager instantiate templates with: the app's
    // component types and packaged resources.
    eng::ComponentRegistry* registry = nullptr;
    eng::Resources* resources = nullptr;
    // --config: a file read in place of the packaged in-house configuration.
    std::filesystem::path packagedConfig;
    // Makes the player of cross-promotion clips; unset: clips are not played.
    std::function<std::unique_ptr<SuggestVideoPlayer>()> makeSuggestVideoPlayer;
    // Plays matches of one game and time (golden-goal periods or not) away from the app, one per
    // seed, and gives each one's two scores (nothing for one that failed); `progress` is called
    // after each, on any thread. It blocks: callers run it off the main thread. Unset: tournament
    // matches can only be watched.
    std::function<std::vector<std::optional<std::pair<int, int>>>(int mode, int time, bool goldenGoal,
                                                                  const std::vector<std::uint64_t>& seeds,
                                                                  const std::function<void()>& progress)>
        playMatchBatch;
    // Starts rendering a match video in the background (a worker process); none when it could
    // not start. Unset: videos cannot be saved in this run.
    std::function<std::unique_ptr<BackgroundVideo>(const MatchVideoJob&)> startMatchVideo;
};

class Platform {
public:
    static PlatformServices* Get();
    static void Bind(PlatformServices* services);
    // The bound store's preferences, or none when no store is bound.
    static eng::Preferences* Prefs();
    // The bound registry and resources. Templates cannot be built without them, so their
    // absence is a start-up fault: std::logic_error.
    static eng::ComponentRegistry& Registry();
    static eng::Resources& Resources();
};

}  // namespace decider
