/*
 * Presents the options before a match and passes each choice on. Show() fills the time label and
 * the participant views, and the two edit handlers open a notice and hand it a callback that
 * refreshes just the changed part of this popup. Callbacks hold a handle to the popup and check it
 * first, since a notice or button may call back later. Home and play hand control to LevelManager.
 */
#include "game/ui/screens/PopupOption.h"

#include <string>

#include "engine/core/log.h"
#include "game/analytics/AnalyticManager.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/participants/NotifyParticipantAdd.h"
#include "game/ui/screens/NotifyOptionTime.h"

namespace decider {

void PopupOption::Init() {
    BasePopup::Init();
    BindClick(btnHome, &PopupOption::OnClickedHomeButton);
    BindClick(btnEditTime, &PopupOption::OnClickedEditTimeButton);
    BindClick(btnPlay, &PopupOption::OnClickedPlayButton);
    const eng::Handle<PopupOption> self(this);
    for (std::size_t i = 0; i < btnEditParticipants.size(); ++i) {
        eng::ui::Button* b = btnEditParticipants[i].get();
        if (!b) continue;
        // The listener keeps the place in the whole list, not a count of bound buttons: if entry 0
        // is empty, the button at 1 still edits slot 1.
        const int index = static_cast<int>(i);
        b->onClick().addListener([self, index] {
            if (PopupOption* p = self.get()) p->OnClickedEditParticipantButton(index);
        });
    }
}

void PopupOption::Show(const BusValue& data) {
    BasePopup::Show(data);
    // A tournament's entrants are its own: no editing them from a match.
    const bool editable = !LevelManager::Instance()->InTournament();
    for (const auto& b : btnEditParticipants)
        if (eng::ui::Button* button = b.get()) button->object().setActive(editable);
    // Without app data the label and the views are left as they were; ShowRateUs() below runs
    // either way.
    if (const UDModelApp* app = DataManager::Instance()->UdmApp()) {
        ShowTime(LevelManager::Instance()->MatchTime());
        for (std::size_t i = 0; i < app->Participants.size(); ++i) FillParticipant(static_cast<int>(i));
    }
    LevelManager::Instance()->ShowRateUs();
}

void PopupOption::ShowTime(int time) {
    if (eng::ui::Text* t = tmpTime.get()) t->setText(std::to_string(time) + "'");
}

void PopupOption::FillParticipant(int index) {
    const UDModelApp* app = DataManager::Instance()->UdmApp();
    if (!app || index < 0 || static_cast<std::size_t>(index) >= app->Participants.size()) return;
    // A template with fewer views than participants shows the ones it has.
    if (static_cast<std::size_t>(index) >= participants.size()) return;
    if (ParticipantInfo* view = participants[index].get()) view->InitData(app->Participants[index]);
}

void PopupOption::OnClickedHomeButton() {
    LevelManager::Instance()->BackToMenu();
}

void PopupOption::OnClickedEditTimeButton() {
    UIManager* ui = UIManager::Instance();
    try {
        ui->ShowNotify<NotifyOptionTime>({}, false);
    } catch (const MissingUIElementError& e) {
        eng::logError(e.what());
        return;
    }
    NotifyOptionTime* editor = ui->GetExistNotify<NotifyOptionTime>();
    if (!editor) return;
    const eng::Handle<PopupOption> self(this);
    // Assigned on every opening, so the newest popup gets the changes. With 5 stored, a 5 returns
    // early, without a save or an analytics record; a 7 is stored and saved, shown as 7' and
    // recorded as "time_7". Saving does not depend on the popup: if it is gone, only the label
    // update is skipped.
    editor->OnListenChange = [self](int v) {
        DataManager* store = DataManager::Instance();
        UDModelApp* app = store->UdmApp();
        if (!app || v == app->Time) return;
        app->Time = v;
        store->SaveUserData();
        if (PopupOption* p = self.get()) p->ShowTime(v);
        AnalyticManager::Instance()->Record("time_" + std::to_string(v));
    };
}

void PopupOption::OnClickedEditParticipantButton(int index) {
    // Show() already deactivates the edit buttons in a tournament; this public method keeps the
    // rule for any other caller.
    if (LevelManager::Instance()->InTournament()) return;
    UIManager* ui = UIManager::Instance();
    NotifyParticipantAdd* editor = nullptr;
    try {
        editor = ui->ShowNotify<NotifyParticipantAdd>(BusValue(index), false);
    } catch (const MissingUIElementError& e) {
        eng::logError(e.what());
        return;
    }
    if (!editor) return;
    const eng::Handle<PopupOption> self(this);
    // FillParticipant() reads the slot from the app data again, so the edit has to be in there
    // before OnApply is called.
    editor->OnApply = [self, index] {
        if (PopupOption* p = self.get()) p->FillParticipant(index);
    };
}

void PopupOption::OnClickedPlayButton() {
    Hide();
    LevelManager::Instance()->ReadyMatch();
}

bool PopupOption::OnBackPressed() {
    OnClickedHomeButton();
    return true;
}

}  // namespace decider
