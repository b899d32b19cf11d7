#include "boot/game_app.h"

#include <SDL_messagebox.h>

#include <cstdlib>
#include <system_error>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "game/core/GameComponents.h"
#include "game/core/ServiceWorld.h"
#include "game/data/PackagedData.h"
#include "game/sdk/promo/ClipSuggestVideoPlayer.h"

namespace app {

TempFolder::TempFolder(const std::string& prefix) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (char* made = ::mkdtemp(pattern.data())) path_ = made;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

eng::Result<std::unique_ptr<GameApp>> GameApp::create(const CommandLine& cl, std::uint64_t seed,
                                                      bool headless) {
    std::unique_ptr<GameApp> a(new GameApp());
    a->dev_ = cl.dev;
    if (cl.config) {
        std::error_code configError;
        if (!std::filesystem::is_regular_file(*cl.config, configError))
            return eng::Error{"--config: no such file: " + *cl.config};
    }
    std::optional<std::filesystem::path> dataDir;
    if (cl.dataDir) dataDir = *cl.dataDir;
    const eng::FolderSource source = eng::FolderSource::fromEnvironment(dataDir);
    a->folders_ = eng::prepareFolders(source);
    // A data folder that cannot be made under a read-only parent: the app runs without keeping
    // anything, and says so once the menu is up. Something else in its place is an error.
    const bool dataFolderMade = a->folders_.has_value();
    if (!dataFolderMade) {
        a->folders_ = eng::resolveFolders(source);
        std::error_code ec;
        if (a->folders_ && std::filesystem::exists(std::filesystem::symlink_status(a->folders_->data, ec)))
            a->folders_.reset();
    }
    if (!a->folders_) return eng::Error{"no data folder could be made (see the log above)"};
    a->lock_.emplace(a->folders_->data);
    if (a->lock_->state() == eng::FolderLock::State::HeldElsewhere) {
        if (!headless)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Decider",
                                     "Decider is already open. Close it before starting it again.", nullptr);
        return eng::Error{"another Decider is running with the data folder " + a->folders_->data.string()};
    }
    if (dataFolderMade) a->store_ = eng::DataStore::open(a->folders_->data);
    if (!a->store_) eng::logWarning("the store could not be opened; settings will not be kept this run");

    a->world_ = std::make_unique<eng::World>(seed);
    eng::World& world = *a->world_;
    world.systemOrAdd<eng::TweenManager>();
    eng::PhysicsWorld::of(world);
    auto& input = world.systemOrAdd<eng::InputSystem>();
    // Headless runs get the silent device: it times voices on the world's clock, so a match
    // ticked faster than real time frees its sound channels as a real one would.
    // The window app opens the sound device once its first frame is up (openAudio).
    std::unique_ptr<eng::AudioDevice> device;
    if (!headless) {
        auto deferred = std::make_unique<eng::DeferredAudioDevice>(world.clock());
        a->deferredAudio_ = deferred.get();
        device = std::move(deferred);
    }
    auto& audio = headless ? world.addSystem<eng::AudioSystem>(world)
                           : world.addSystem<eng::AudioSystem>(world, std::move(device));
    a->device_ = std::make_unique<eng::DesktopDevice>(
        eng::makeDesktopDevice(world.clock(), nullptr, [&input](bool on) { input.setMultiTouch(on); }));
    // The gallery takes files dropped on the window, which only a windowed run has.
    a->device_->services.gallery = std::make_unique<eng::ui::DesktopGalleryPicker>(world, !headless, &input);
    a->device_->services.cropper = std::make_unique<eng::ui::DesktopImageCropper>(world, &input);

    decider::RegisterDataLoaders(a->resources_);
    decider::RegisterAudioLoaders(a->resources_, audio);
    decider::RegisterGameComponents(a->registry_);

    a->platform_.folders = *a->folders_;
    a->platform_.store = a->store_ ? &*a->store_ : nullptr;
    a->platform_.device = &a->device_->services;
    a->platform_.loadSprite = [](const std::filesystem::path& f) { return decider::LoadSpriteFile(f); };
    a->platform_.registry = &a->registry_;
    a->platform_.resources = &a->resources_;
    if (cl.config) a->platform_.packagedConfig = *cl.config;
    a->platform_.makeSuggestVideoPlayer = []() -> std::unique_ptr<decider::SuggestVideoPlayer> {
        return std::make_unique<decider::ClipSuggestVideoPlayer>();
    };
    decider::Platform::Bind(&a->platform_);
    decider::ServiceWorld::Bind(&world);
    return a;
}

GameApp::~GameApp() {
    // The gallery and the cropper hold on to the world's renderer, input and objects.
    if (device_) {
        device_->services.gallery.reset();
        device_->services.cropper.reset();
    }
    world_.reset();
    decider::ServiceWorld::Bind(nullptr);
    decider::Platform::Bind(nullptr);
}

namespace {

// The build writes these indexes after the content they list, so they stand for the whole set.
constexpr const char* kGeneratedIndexes[] = {"Catalogues/Country.json", "Catalogues/Avatar.json",
                                             "Catalogues/Menu.json", "Sounds/sounds.json",
                                             "Sounds/Music/musics.json"};

}  // namespace

std::optional<std::string> missingGeneratedContent(const eng::ResourceRoots& roots) {
    std::string missing;
    for (const char* index : kGeneratedIndexes) {
        if (roots.locate(index)) continue;
        missing += (missing.empty() ? "" : ", ") + std::string(index);
    }
    if (missing.empty()) return std::nullopt;
    std::string looked;
    for (const auto& root : roots.roots()) looked += (looked.empty() ? "" : ", ") + root.string();
    return "the generated content is missing (" + missing + " in " + looked +
           "): build it with './run' or 'cmake --build --preset default'";
}

void GameApp::openAudio() {
    if (deferredAudio_ && !deferredAudio_->attached())
        deferredAudio_->attach(eng::openAudioDevice(world_->clock(), {}));
}

eng::Result<void> GameApp::boot() {
    // A hand-made build of the program alone: say so in one line instead of a template chain.
    if (auto missing = missingGeneratedContent(resources_.roots())) return eng::Error{*missing};
    auto boot = eng::instantiate(*world_, registry_, resources_, "Prefabs/Boot", nullptr);
    if (!boot) return boot.error();
    if (dev_) {
        auto console = eng::instantiate(*world_, registry_, resources_, kDevConsoleTemplate, *boot);
        if (!console) return console.error();
    }
    return {};
}

}  // namespace app
