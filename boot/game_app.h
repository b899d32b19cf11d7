// One run of Decider: the folders and store, the world with its systems, the device services,
// the packaged resources, and the boot scene that brings up the game's services.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "boot/command_line.h"
#include "engine/core/result.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "game/core/Platform.h"

namespace eng {
class DeferredAudioDevice;
}

namespace app {

// A fresh folder under the system's temporary folder, removed with its contents at the end.
// path() is empty when none could be made.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// What is missing of the content the build generates (icons, catalogues, sounds, music), as
// one line that says what to run; nullopt when it is all there.
std::optional<std::string> missingGeneratedContent(const eng::ResourceRoots& roots);

// One at a time in a process: the game's services are bound to one world per process.
class GameApp {
public:
    // Opens the folders and the store and builds the world; the boot scene is placed by boot().
    // Refused while another app has the same data folder (the window app says so in a message
    // box first).
    static eng::Result<std::unique_ptr<GameApp>> create(const CommandLine& cl, std::uint64_t seed,
                                                        bool headless);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Instantiates the boot scene; its services initialise in their fixed order. With --dev
    // the scene also holds the developer console (kDevConsoleTemplate), last.
    eng::Result<void> boot();
    static constexpr const char* kDevConsoleTemplate = "Prefabs/Cheat/DevConsole";
    eng::World& world() { return *world_; }
    eng::Resources& resources() { return resources_; }
    eng::DesktopDevice& device() { return *device_; }
    // The window app's sound device, opened here rather than in create() so that the first
    // frame does not wait for it; sounds asked for before then play silently. Headless runs
    // have the silent device from the start and this does nothing.
    void openAudio();

private:
    GameApp() = default;

    // Declared in the order things are needed; the world goes first when the app ends, while
    // the store and devices its services use on the way out still exist.
    std::optional<eng::Folders> folders_;
    std::optional<eng::FolderLock> lock_;  // held until after the store has closed
    std::optional<eng::DataStore> store_;
    eng::Resources resources_;
    eng::ComponentRegistry registry_;
    decider::PlatformServices platform_;
    std::unique_ptr<eng::World> world_;
    std::unique_ptr<eng::DesktopDevice> device_;
    eng::DeferredAudioDevice* deferredAudio_ = nullptr;  // owned by the world's AudioSystem
    bool dev_ = false;
};

}  // namespace app
