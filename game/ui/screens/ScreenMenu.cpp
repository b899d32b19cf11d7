/*
 * Runs the home screen: it fills the mode buttons from the configuration and routes each click to
 * a match, the settings or the tournament. Init() binds the buttons, and a mode click then carries
 * the item's Id to LevelManager. Back opens a question whose OK button asks the renderer to close.
 */
#include "game/ui/screens/ScreenMenu.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "game/audio/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Platform.h"
#include "game/core/ServiceWorld.h"
#include "game/data/DataManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/NotifyCommon2Button.h"
#include "game/ui/screens/PopupSetting.h"
#include "game/ui/screens/ScreenTournament.h"

namespace decider {

void ScreenMenu::Init() {
    BaseScreen::Init();
    // A borrowed pointer into the configuration, used only during this loop. The listeners capture
    // handles and not this pointer, so they do not depend on the list later.
    const std::vector<MenuItemModel>* entries =
        DataManager::HasInstance() ? &DataManager::Instance()->AppConfigSO.menuItems : nullptr;
    const eng::Handle<ScreenMenu> self(this);
    for (std::size_t i = 0; i < menuItems.size(); ++i) {
        ScreenMenuItem* item = menuItems[i].get();
        if (!item) continue;
        // A configuration shorter than the template leaves the extra buttons unbound rather
        // than reading past its end.
        if (!entries || i >= entries->size()) {
            eng::logWarning("ScreenMenu: no menu entry for button " + std::to_string(i));
            continue;
        }
        // The data goes in before the listener is attached, because a click reads Data().Id from
        // the item.
        item->InitData((*entries)[i]);
        if (eng::ui::Button* b = item->btnItem.get()) {
            const eng::Handle<ScreenMenuItem> bound(item);
            b->onClick().addListener([self, bound] {
                ScreenMenu* menu = self.get();
                ScreenMenuItem* it = bound.get();
                if (menu && it) menu->OnClickedMenuItem(it);
            });
        }
    }
    BindClick(btnSetting, &ScreenMenu::OnClickedSettingButton);
    BindClick(btnTournament, &ScreenMenu::OnClickedTournamentButton);
}

void ScreenMenu::Show(const BusValue& data) {
    BaseScreen::Show(data);
    // The platform, its device and the sleep control may each be absent, and every link is tested
    // before the call.
    if (auto* p = Platform::Get(); p && p->device && p->device->screenSleep)
        p->device->screenSleep->setKeepAwake(false);
}

void ScreenMenu::OnClickedMenuItem(ScreenMenuItem* v) {
    if (!v) return;
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(SoundGame::Sound_Button);
    // The mode has to be set before NewMatch(), or the match would be set up with the previous
    // MatchId.
    LevelManager::Instance()->MatchId = v->Data().Id;
    LevelManager::Instance()->NewMatch();
}

void ScreenMenu::OnClickedSettingButton() {
    UIManager::Instance()->ShowPopup<PopupSetting>({}, false);
}

void ScreenMenu::OnClickedTournamentButton() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(SoundGame::Sound_Button);
    UIManager::Instance()->ShowScreen<ScreenTournament>({}, false);
}

bool ScreenMenu::OnBackPressed() {
    auto ask = std::make_shared<ParameterNotifyCommon2Button>();
    ask->Message = kQuitQuestion;
    ask->BtnOkeName = "Ok";
    ask->BtnCancelName = "Cancel";
    // Captures nothing and looks up the world when clicked, so it stays valid even if this menu
    // has gone by then.
    ask->OnClickedOkeButton = [] {
        // The window loop ends after this frame and the app shuts down as when it is closed.
        if (eng::World* w = ServiceWorld::Get())
            if (auto* renderer = w->system<eng::Renderer>()) renderer->requestClose();
    };
    // If the notice is unavailable, the error is logged and the game stays open; back still
    // returns true.
    try {
        UIManager::Instance()->ShowNotify<NotifyCommon2Button>(ask, false);
    } catch (const MissingUIElementError& e) {
        eng::logError(e.what());
    }
    return true;
}

}  // namespace decider
