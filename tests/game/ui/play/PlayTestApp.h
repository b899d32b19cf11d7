// The app booted and a circle-arena match set up through the real flow, so the play screen
// and the options popup stand as a user finds them; buttons are pressed by path.
#pragma once

#include <string>
#include <string_view>

#include "game/core/LevelManager.h"
#include "game/data/DataJson.h"
#include "game/data/DataManager.h"
#include "game/ui/screens/NotifyOptionTime.h"
#include "game/ui/screens/PopupOption.h"
#include "game/ui/screens/ScreenPlay.h"
#include "support/UiTestApp.h"

namespace decider::testing {

struct PlayTestApp {
    explicit PlayTestApp(const std::string& folder) : a(freshFolder(folder), UiBoot::App) {}

    UDModelApp& user() { return *DataManager::Instance()->UdmApp(); }
    AppConfigSO& config() { return DataManager::Instance()->AppConfigSO; }
    LevelManager& level() { return *LevelManager::Instance(); }
    // What the store holds now, as the next start would read it.
    UDModelApp stored() {
        auto loaded = a.app.store->saveFiles().load<UDModelApp>("ES3_UDM_APP");
        EXPECT_TRUE(loaded.has_value());
        return loaded.value_or(UDModelApp{});
    }

    void NewMatch(int mode = 1) {
        level().MatchId = mode;
        level().NewMatch();
        a.tick();
    }

    ScreenPlay* play() { return a.ui().GetExistScreen<ScreenPlay>(); }
    PopupOption* options() { return a.ui().GetExistPopup<PopupOption>(); }
    NotifyOptionTime* editor() { return a.ui().GetExistNotify<NotifyOptionTime>(); }

    // Clicks under an element and lets one frame pass, as a tap would.
    ::testing::AssertionResult Tap(const eng::Component* under, std::string_view path) {
        if (!under) return ::testing::AssertionFailure() << "no element to tap " << path << " on";
        auto r = a.click(*under, path);
        if (!r.ok()) return ::testing::AssertionFailure() << r.error().message;
        a.tick();
        return ::testing::AssertionSuccess();
    }

    // The text of the Text at `path` under `under`.
    std::string TextAt(const eng::Component& under, std::string_view path) {
        eng::Object* o = a.find(under, path);
        auto* t = o ? o->getComponent<eng::ui::Text>() : nullptr;
        return t ? t->text() : "<no text at " + std::string(path) + ">";
    }

    bool Interactable(const eng::Component& under, std::string_view path) {
        eng::Object* o = a.find(under, path);
        auto* b = o ? o->getComponent<eng::ui::Button>() : nullptr;
        return b && b->isInteractable();
    }

    UiTestApp a;
};

}  // namespace decider::testing
