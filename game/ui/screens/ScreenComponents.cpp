/*
 * Registers the screens, popups and row components with the engine's component registry, tying
 * field names to the members they fill. Whole screens and popups go through AddUIElement under
 * their kClassName, while the parts placed inside them use registry.add with a literal name. The
 * handlers elsewhere rely on these handles, and mostly test them for null before use.
 */
#include "engine/resources/resources.h"
#include "game/ui/framework/UiComponents.h"
#include "game/ui/screens/ElementComponents.h"
#include "game/ui/screens/MusicItem.h"
#include "game/ui/screens/PopupComplete.h"
#include "game/ui/screens/PopupMusic.h"
#include "game/ui/screens/PopupPause.h"
#include "game/ui/screens/PopupSetting.h"
#include "game/ui/screens/ScreenLoading.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/screens/ScreenMenuItem.h"
#include "game/ui/screens/ScreenTournament.h"

namespace decider {

// A new template handle needs a line here as well as its member. The member pointer is checked by
// the compiler but the string is not: a misspelt name, or a name paired with another member of the
// same type, still builds. Renaming a member leaves its string as it was, so the two must be kept
// in step by hand.
void RegisterScreenComponents(eng::ComponentRegistry& registry) {
    // Just the bar is registered. The fill duration is left out because every Show() draws it
    // anew.
    AddUIElement<ScreenLoading>(registry, ScreenLoading::kClassName)
        .field("slProgress", &ScreenLoading::slProgress);

    // The button is registered on the item, not on the menu; ScreenMenu::Init() reaches it through
    // the item to attach the click.
    registry.add<ScreenMenuItem>("ScreenMenuItem")
        .field("imgIcon", &ScreenMenuItem::imgIcon)
        .field("tmpName", &ScreenMenuItem::tmpName)
        .field("btnItem", &ScreenMenuItem::btnItem);
    // The order of menuItems carries meaning: the item at place i receives configuration entry i,
    // so reordering the list changes which mode each button starts.
    AddUIElement<ScreenMenu>(registry, ScreenMenu::kClassName)
        .field("menuItems", &ScreenMenu::menuItems)
        .field("btnSetting", &ScreenMenu::btnSetting)
        .field("btnTournament", &ScreenMenu::btnTournament);

    // The numbered names are separate fields, not a list, so each side needs its own line;
    // participants is a single field.
    AddUIElement<PopupComplete>(registry, PopupComplete::kClassName)
        .field("tmpScore_1", &PopupComplete::tmpScore_1)
        .field("tmpScore_2", &PopupComplete::tmpScore_2)
        .field("tmpTime", &PopupComplete::tmpTime)
        .field("tmpCode", &PopupComplete::tmpCode)
        .field("gWin_1", &PopupComplete::gWin_1)
        .field("gWin_2", &PopupComplete::gWin_2)
        .field("gDraw", &PopupComplete::gDraw)
        .field("participants", &PopupComplete::participants)
        .field("btnPlay", &PopupComplete::btnPlay)
        .field("btnHome", &PopupComplete::btnHome)
        .field("btnShare", &PopupComplete::btnShare)
        .field("btnRate", &PopupComplete::btnRate)
        .field("btnMore", &PopupComplete::btnMore)
        .field("btnSwap", &PopupComplete::btnSwap)
        .field("btnSaveVideo", &PopupComplete::btnSaveVideo)
        .field("tmpDrawNote", &PopupComplete::tmpDrawNote);

    // Each switch has two handles: the tg member displays the state and the btn member takes the
    // click. With only one of them set, the switch either cannot be clicked or does not show its
    // change.
    AddUIElement<PopupPause>(registry, PopupPause::kClassName)
        .field("tgVibrate", &PopupPause::tgVibrate)
        .field("tgSound", &PopupPause::tgSound)
        .field("tgMusic", &PopupPause::tgMusic)
        .field("btnPlay", &PopupPause::btnPlay)
        .field("btnNew", &PopupPause::btnNew)
        .field("btnHome", &PopupPause::btnHome)
        .field("btnMusic", &PopupPause::btnMusic)
        .field("btnSound", &PopupPause::btnSound)
        .field("btnVibrate", &PopupPause::btnVibrate);

    AddUIElement<PopupSetting>(registry, PopupSetting::kClassName)
        .field("btnMusic", &PopupSetting::btnMusic)
        .field("btnRate", &PopupSetting::btnRate)
        .field("btnLike", &PopupSetting::btnLike)
        .field("btnMore", &PopupSetting::btnMore)
        .field("btnClose", &PopupSetting::btnClose);

    // One row of the music chooser, registered by itself because PopupMusic holds a list of these.
    registry.add<MusicItem>("MusicItem")
        .field("btnSelect", &MusicItem::btnSelect)
        .field("btnPlay", &MusicItem::btnPlay)
        .field("btnPause", &MusicItem::btnPause)
        .field("btnReset", &MusicItem::btnReset)
        .field("tmpName", &MusicItem::tmpName)
        .field("gSelect", &MusicItem::gSelect);
    // The available rows and the current choice are private to PopupMusic and not registered: they
    // are state of the running popup, not template data.
    AddUIElement<PopupMusic>(registry, PopupMusic::kClassName)
        .field("tgShuffle", &PopupMusic::tgShuffle)
        .field("musicItems", &PopupMusic::musicItems)
        .field("btnApply", &PopupMusic::btnApply)
        .field("btnClose", &PopupMusic::btnClose);

    // The longest list, where a slip is hardest to spot: compare both halves of a line when adding
    // or moving one.
    AddUIElement<ScreenTournament>(registry, ScreenTournament::kClassName)
        .field("tmpStatus", &ScreenTournament::tmpStatus)
        .field("tmpBoard", &ScreenTournament::tmpBoard)
        .field("tmpChampion", &ScreenTournament::tmpChampion)
        .field("tmpPath", &ScreenTournament::tmpPath)
        .field("btnHome", &ScreenTournament::btnHome)
        .field("btnWatch", &ScreenTournament::btnWatch)
        .field("btnNext", &ScreenTournament::btnNext)
        .field("btnRound", &ScreenTournament::btnRound)
        .field("btnAll", &ScreenTournament::btnAll)
        .field("btnAbandon", &ScreenTournament::btnAbandon)
        .field("btnCount", &ScreenTournament::btnCount)
        .field("btnFrom", &ScreenTournament::btnFrom)
        .field("btnFormat", &ScreenTournament::btnFormat)
        .field("btnGame", &ScreenTournament::btnGame)
        .field("btnTime", &ScreenTournament::btnTime)
        .field("btnStart", &ScreenTournament::btnStart)
        .field("btnNew", &ScreenTournament::btnNew)
        .field("gBoard", &ScreenTournament::gBoard)
        .field("gProgress", &ScreenTournament::gProgress)
        .field("gBar", &ScreenTournament::gBar)
        .field("gPlay", &ScreenTournament::gPlay)
        .field("gSetup", &ScreenTournament::gSetup)
        .field("gChampion", &ScreenTournament::gChampion)
        .field("gConfetti", &ScreenTournament::gConfetti)
        .field("btnShare", &ScreenTournament::btnShare)
        .field("btnPick", &ScreenTournament::btnPick)
        .field("btnClearPicks", &ScreenTournament::btnClearPicks)
        .field("tmpPicked", &ScreenTournament::tmpPicked);
}

}  // namespace decider
