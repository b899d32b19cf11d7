// A fresh app with its UI for one screen or notice test: TestApp (temporary data folder and
// store) plus the packaged boot scene built with the game's component types and resources,
// so the UI manager, its canvas and its five layer containers are exactly the app's. The
// screen is 1080 x 1920 (the reference canvas: one reference unit is one pixel), frames are
// drawn offscreen, audio goes to a recording device with a silent clip for every sound id,
// and the device services are recording doubles.
//
//   UiTestApp a(testing::freshFolder("data"));                 // services booted, no app start
//   auto* n = a.ui().ShowNotify<NotifyCommon1Button>(p);
//   ASSERT_TRUE(a.click(*n, "Panel/BtnOke").ok());               // by path under the element
//   a.advance(3.4);                                              // game time, in fixed ticks
//   EXPECT_EQ(a.plays(SoundGame::Sound_Noti), 1u);
//
// UiBoot::Services leaves LevelManager out of the boot scene, so nothing is shown until the
// test shows it. Careful: LevelManager::Instance() then makes one, and a new LevelManager
// starts the app (shows ScreenLoading) at its first tick. Tests that go through the match flow
// use UiBoot::App: the whole boot scene, first tick run, the loading screen up.
//
// Fixture templates: tests/fixtures/ui is a resource root after the installed ones, so
// "Prefabs/UI/Popup/FixturePopup" finds tests/fixtures/ui/Prefabs/UI/Popup/FixturePopup.json
// (an installed template of the same path wins). Register fixture element classes in
// `registry` (AddUIElement) before showing them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/image/image.h"
#include "engine/render/render.h"
#include "engine/resources/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameComponents.h"
#include "game/data/PackagedData.h"
#include "game/ui/framework/UIManager.h"
#include "support/TestApp.h"

namespace decider::testing {

enum class UiBoot {
    Services,  // every service initialised in the boot order; LevelManager not placed
    App,       // the whole boot scene and its first tick: the app has started
};

class UiTestApp {
public:
    static constexpr eng::PixelSize kScreen{1080, 1920};

    // `packagedConfig`: an in-house configuration read in place of the packaged one (--config).
    explicit UiTestApp(const std::filesystem::path& dataFolder, UiBoot boot = UiBoot::Services,
                       eng::PixelSize screen = kScreen, const std::filesystem::path& packagedConfig = {})
        : app(dataFolder), device(eng::makeRecordingDevice(app.world->clock())) {
        app.platform.packagedConfig = packagedConfig;
        eng::World& w = *app.world;
        w.systemOrAdd<eng::TweenManager>();
        renderer = &w.systemOrAdd<eng::Renderer>();
        renderer->setScreenSize(screen);
        auto audioDevice = std::make_unique<eng::RecordingAudioDevice>(w.clock());
        audio = audioDevice.get();
        w.addSystem<eng::AudioSystem>(w, std::move(audioDevice));

        resources.roots().add(std::filesystem::path(DECIDER_TEST_FIXTURES) / "ui");
        RegisterDataLoaders(resources);
        RegisterGameComponents(registry);
        app.platform.device = &device.services;
        app.platform.loadSprite = [](const std::filesystem::path& f) { return LoadSpriteFile(f); };
        app.platform.registry = &registry;
        app.platform.resources = &resources;

        auto text = resources.roots().readText("Prefabs/Boot", {".json"});
        EXPECT_TRUE(text.ok()) << "the packaged boot scene";
        if (!text.ok()) return;
        nlohmann::json scene = nlohmann::json::parse(text.value());
        auto& children = scene["children"];
        for (auto it = children.begin(); it != children.end();) {
            const std::string name = it->value("name", "");
            if (name == "LevelManager" && boot == UiBoot::Services) {
                it = children.erase(it);
                continue;
            }
            // Sounds are filled with silent clips below: decoding the packaged ones is slow.
            if (name == "AudioManager")
                for (auto& c : (*it)["components"]) c["fields"] = nlohmann::json::object();
            ++it;
        }
        auto built = eng::instantiateFromJson(w, registry, resources, scene, nullptr, "Prefabs/Boot.json");
        EXPECT_TRUE(built.ok()) << (built.ok() ? "" : built.error().message);
        fillSilentSounds();
        driver = std::make_unique<eng::ui::UiDriver>(w);
        if (boot == UiBoot::App) tick();
    }

    UIManager& ui() { return *UIManager::Instance(); }
    eng::World& world() { return *app.world; }

    // --- time: fixed ticks of 1/60 s; game time is that times the time scale ---
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) app.world->tick();
    }
    // Runs whole ticks covering `seconds` (rounded to the nearest tick).
    void advance(double seconds) { tick(static_cast<int>(std::lround(seconds * 60.0))); }

    // --- driving by path, as a user would ---
    // The path of `o` from below its canvas ("Notifies/NotifyToast/Message"), as UiDriver takes it.
    static std::string PathOf(const eng::Object& o) {
        std::vector<std::string> names;
        for (const eng::Object* at = &o; at; at = at->parent()) {
            if (at->getComponent<eng::ui::Canvas>()) break;
            names.push_back(at->name());
        }
        std::string path;
        for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
        return path;
    }
    static std::string PathOf(const eng::Component& c) { return PathOf(c.object()); }
    // Clicks the element at `relative` under `under` ("" for `under` itself).
    eng::Result<void> click(const eng::Component& under, std::string_view relative) {
        return driver->click(join(PathOf(under), relative));
    }
    eng::Result<void> click(std::string_view path) { return driver->click(path); }
    eng::Object* find(const eng::Component& under, std::string_view relative) const {
        return driver->find(join(PathOf(under), relative));
    }
    // Whether a press at the element's middle would reach it (nothing covers it).
    bool hittable(const eng::Component& under, std::string_view relative) const {
        return driver->checkHittable(join(PathOf(under), relative)).ok();
    }

    // --- pictures ---
    std::optional<eng::Image> render() { return renderer->renderToImage(); }
    // Draws a frame and saves it as a PNG (for a look at a test's state).
    bool savePng(const std::filesystem::path& file) {
        auto frame = render();
        return frame && eng::savePng(*frame, file.string());
    }

    // --- sounds ---
    std::size_t plays(SoundGame id) const { return audio->playsOf(SoundGameName(id)).size(); }
    void clearSounds() { audio->clearEvents(); }

    TestApp app;
    eng::RecordingDevice device;
    eng::ComponentRegistry registry;
    eng::Resources resources{eng::ResourceRoots::installed()};
    eng::Renderer* renderer = nullptr;
    eng::RecordingAudioDevice* audio = nullptr;
    std::unique_ptr<eng::ui::UiDriver> driver;

private:
    static std::string join(const std::string& base, std::string_view relative) {
        if (relative.empty()) return base;
        return base + "/" + std::string(relative);
    }

    void fillSilentSounds() {
        AudioManager* a = AudioManager::Instance();
        if (!a) return;
        const SoundGame ids[] = {
            SoundGame::Sound_Button,  SoundGame::Sound_Unbox_Reward, SoundGame::Sound_GetReward,
            SoundGame::Sound_Noti,    SoundGame::Sound_Error,        SoundGame::Sound_Count,
            SoundGame::Sound_Go,      SoundGame::Sound_Ball_Hit,     SoundGame::Sound_Ball_Hit_Ball,
            SoundGame::Sound_TimeOut, SoundGame::Sound_Own_Goal,     SoundGame::Sound_Goal,
            SoundGame::Sound_Goal_2,  SoundGame::Sound_Goal_3,       SoundGame::Sound_Goal_4,
            SoundGame::Sound_Goal_5};
        a->sounds.clear();
        for (SoundGame id : ids) a->sounds.push_back({id, eng::AudioClip::silent(SoundGameName(id), 0.3)});
        a->musics = {{"Kick-off", eng::AudioClip::silent("track0", 60), 0.8f},
                     {"Derby", eng::AudioClip::silent("track1", 60), 0.6f},
                     {"Extra time", eng::AudioClip::silent("track2", 60), 0.4f}};
    }
};

}  // namespace decider::testing
