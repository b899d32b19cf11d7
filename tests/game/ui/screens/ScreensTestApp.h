// The app booted from its boot scene (the loading screen up), with the steps the screen and
// popup tests share: reaching the menu, a match, a scoreboard with a given result; taps by
// path under an element, one frame after each as a tap takes.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/MatchInfo.h"
#include "game/scenes/SceneController.h"
#include "game/ui/screens/PopupOption.h"
#include "game/ui/screens/ScreenLoading.h"
#include "game/ui/screens/ScreenMenu.h"
#include "support/UiTestApp.h"

namespace decider::testing {

struct ScreensTestApp {
    // With a configuration that names the store and social pages (the packaged one has none).
    explicit ScreensTestApp(const std::string& folder = "data")
        : a(freshFolder(folder), UiBoot::App, UiTestApp::kScreen,
            std::filesystem::path(DECIDER_TEST_FIXTURES) / "sdk/config_store_links.json") {}

    LevelManager& level() { return *LevelManager::Instance(); }
    DataManager& data() { return *DataManager::Instance(); }
    const char* CurScreen() { return a.ui().CurScreen() ? a.ui().CurScreen()->ClassName() : "<none>"; }

    // Past the loading screen's longest fill.
    void ToMenu() { a.advance(ScreenLoading::kMaxDuration + 0.1); }
    ScreenMenu* menu() { return a.ui().GetExistScreen<ScreenMenu>(); }

    // A circle-arena match chosen on the menu, started from the options popup, counted down
    // and running.
    void ToMatch() {
        ToMenu();
        EXPECT_TRUE(Tap(menu(), "Wrapper/Modes/Mode1"));
        EXPECT_TRUE(Tap(a.ui().GetExistPopup<PopupOption>(), "Panel/BtnPlay"));
        a.advance(4.5);
    }

    // A scoreboard of its own (no scene) with these goals.
    MatchInfo* Board(int score1, int score2) {
        MatchInfo* m = a.world().createObject("Board")->addComponent<MatchInfo>();
        for (int i = 0; i < score1; ++i) m->UpdateScore(0, false);
        for (int i = 0; i < score2; ++i) m->UpdateScore(1, false);
        return m;
    }

    ::testing::AssertionResult Tap(const eng::Component* under, std::string_view path) {
        if (!under) return ::testing::AssertionFailure() << "no element to tap " << path << " on";
        auto r = a.click(*under, path);
        if (!r.ok()) return ::testing::AssertionFailure() << r.error().message;
        a.tick();
        return ::testing::AssertionSuccess();
    }

    // Whether the object at `path` under `under` is active in the hierarchy (shown).
    bool Shown(const eng::Component& under, std::string_view path) {
        eng::Object* o = a.find(under, path);
        return o && o->activeInHierarchy();
    }

    std::string TextAt(const eng::Component& under, std::string_view path) {
        eng::Object* o = a.find(under, path);
        auto* t = o ? o->getComponent<eng::ui::Text>() : nullptr;
        return t ? t->text() : "<no text at " + std::string(path) + ">";
    }

    UiTestApp a;
};

}  // namespace decider::testing
