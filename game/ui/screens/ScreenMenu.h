// The home screen: one picture button per game mode, bound in order to the configuration's
// menu entries, and the settings button. A mode button starts setting up a match of that mode.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "game/ui/framework/LayerBases.h"
#include "game/ui/screens/ScreenMenuItem.h"

namespace decider {

class ScreenMenu : public BaseScreen {
public:
    static constexpr const char* kClassName = "ScreenMenu";
    static constexpr const char* kQuitQuestion = "Do you want to quit Decider?";
    const char* ClassName() const override { return kClassName; }

    // Set in the template: the mode buttons in order, the settings button.
    std::vector<eng::Handle<ScreenMenuItem>> menuItems;
    eng::Handle<eng::ui::Button> btnSetting;
    eng::Handle<eng::ui::Button> btnTournament;  // may be absent

    // Binds button i to configuration entry i.
    void Init() override;
    // Hands screen sleep back to the system (a match keeps the screen awake).
    void Show(const BusValue& data) override;

    void OnClickedMenuItem(ScreenMenuItem* v);
    void OnClickedSettingButton();
    void OnClickedTournamentButton();
    // Back asks whether to quit; OK closes the window.
    bool OnBackPressed() override;
};

}  // namespace decider
