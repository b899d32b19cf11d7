/*
 * Lets the player preview music tracks and choose one of them or shuffle. Rows are numbered from 1
 * and 0 stands for shuffle; inside the popup an empty curItem means the same. Previewing and
 * selecting are separate: playing a row does not select it, and a selection is only stored by
 * Apply. Apply, Close and switching to shuffle all stop the music.
 */
#include "game/ui/screens/PopupMusic.h"

#include <algorithm>
#include <string>

#include "game/analytics/AnalyticManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"

namespace decider {

void PopupMusic::Init() {
    BasePopup::Init();
    avaMusics.clear();
    const std::vector<MusicAssetModel>& tracks = AudioManager::Instance()->musics;
    for (std::size_t i = 0; i < musicItems.size(); ++i) {
        MusicItem* row = musicItems[i].get();
        if (!row) continue;
        // Rows and tracks are paired by position. With 8 rows and 6 tracks the last two rows are
        // hidden and stay out of avaMusics, so later loops do not touch them.
        const bool used = i < tracks.size();
        row->object().setActive(used);
        if (!used) continue;
        row->InitData(tracks[i], static_cast<int>(i) + 1);
        avaMusics.push_back(row);
        BindRow(*row);
    }
    // Has to follow the loop, since it measures the names of the rows gathered there.
    ShareNameSize();
    BindClick(btnApply, &PopupMusic::OnClickedApplyButton);
    BindClick(btnClose, &PopupMusic::OnClickedCloseButton);
    if (eng::ui::Toggle* t = tgShuffle.get()) {
        const eng::Handle<PopupMusic> self(this);
        t->onValueChanged().addListener([self](bool) {
            if (PopupMusic* p = self.get()) p->OnToggleChanged();
        });
    }
}

// Gives the names one common font size, the largest at which each fits its own width. The search
// goes down one point at a time from the smallest size in use and stops at the highest minimum.
void PopupMusic::ShareNameSize() {
    std::vector<eng::ui::Text*> names;
    int size = 0, floor = 1;
    for (const auto& h : avaMusics) {
        eng::ui::Text* name = h ? h->tmpName.get() : nullptr;
        if (!name || !name->rectTransform()) continue;
        names.push_back(name);
        // For names of size 30 and 26 with minimums 12 and 14, the search starts at 26 and does
        // not go below 14.
        size = names.size() == 1 ? name->fontSize() : std::min(size, name->fontSize());
        floor = std::max(floor, name->minFontSize());
    }
    // Measured on one line: a wrapped name would always seem to fit.
    const auto fitsAt = [&](int s) {
        bool fits = true;
        for (eng::ui::Text* name : names) {
            // The overflow mode is changed for the measurement only and put back at once, so the
            // names are still drawn as the template set them.
            const eng::ui::HorizontalOverflow kept = name->horizontalOverflow();
            name->setFontSize(s);
            name->setHorizontalOverflow(eng::ui::HorizontalOverflow::Overflow);
            fits = fits && name->preferredSize().x <= name->rectTransform()->size().x;
            name->setHorizontalOverflow(kept);
        }
        return fits;
    };
    while (size > floor && !fitsAt(size)) --size;
    // Needed even after the search: if it started at or below the floor nothing was measured, and
    // the names may still differ in size.
    for (eng::ui::Text* name : names) name->setFontSize(size);
}

// Ties the four buttons of a row to the popup's handlers, passing the row along. Each listener
// copies the two handles and the method pointer, so it outlives this call and does nothing once
// the popup or the row is gone.
void PopupMusic::BindRow(MusicItem& row) {
    const eng::Handle<PopupMusic> self(this);
    const eng::Handle<MusicItem> bound(&row);
    auto bind = [&](const eng::Handle<eng::ui::Button>& button, void (PopupMusic::*method)(MusicItem*)) {
        eng::ui::Button* b = button.get();
        if (!b) return;
        b->onClick().addListener([self, bound, method] {
            PopupMusic* p = self.get();
            MusicItem* r = bound.get();
            if (p && r) (p->*method)(r);
        });
    };
    bind(row.btnSelect, &PopupMusic::OnClickedSelectItem);
    bind(row.btnPlay, &PopupMusic::OnClickedPlayItem);
    bind(row.btnReset, &PopupMusic::OnClickedResetItem);
    bind(row.btnPause, &PopupMusic::OnClickedPauseItem);
}

void PopupMusic::Show(const BusValue& data) {
    BasePopup::Show(data);
    const int choice = DataManager::Instance()->GetMusicIndex();
    // Cleared first, or OnSelectItem would take the stored row for the current one and return
    // without repainting the marks.
    curItem = nullptr;
    if (choice <= 0) {
        for (const auto& h : avaMusics)
            if (MusicItem* row = h.get()) row->SetSelected(false);
        if (eng::ui::Toggle* t = tgShuffle.get()) t->setIsOnWithoutNotify(true);
    } else {
        for (const auto& h : avaMusics) {
            MusicItem* row = h.get();
            if (row && row->Index() == choice) {
                OnSelectItem(row, false);
                break;
            }
        }
    }
    for (const auto& h : avaMusics)
        if (MusicItem* row = h.get()) row->SetPlay(false);
}

void PopupMusic::OnSelectItem(MusicItem* v, bool forceReset) {
    // Pressing the row already chosen changes nothing unless forceReset is set.
    if (v == curItem.get() && !forceReset) return;
    curItem = v;
    for (const auto& h : avaMusics)
        if (MusicItem* row = h.get()) row->SetSelected(row == v);
    // Set without notifying: the listener would run OnToggleChanged, which deselects the very row
    // just chosen.
    if (eng::ui::Toggle* t = tgShuffle.get()) t->setIsOnWithoutNotify(false);
}

void PopupMusic::OnClickedSelectItem(MusicItem* v) {
    AudioManager::Instance()->PlaySound(SoundGame::Sound_Button);
    OnSelectItem(v, false);
}

void PopupMusic::OnClickedPlayItem(MusicItem* v) {
    // Marks this row as playing and the others as not, so one preview at most is shown as running.
    for (const auto& h : avaMusics)
        if (MusicItem* row = h.get()) row->SetPlay(row == v);
    // A preview is heard whatever the music switch says.
    AudioManager::Instance()->PlayMusicByIndex(v->Index() - 1);
}

void PopupMusic::OnClickedResetItem(MusicItem* v) {
    // Playing by index again is all a reset does, so it shares the play path.
    OnClickedPlayItem(v);
}

void PopupMusic::OnClickedPauseItem(MusicItem* v) {
    (void)v;
    for (const auto& h : avaMusics)
        if (MusicItem* row = h.get()) row->SetPlay(false);
    AudioManager::Instance()->PauseMusic();
}

void PopupMusic::OnToggleChanged() {
    AudioManager::Instance()->PlaySound(SoundGame::Sound_Button);
    eng::ui::Toggle* t = tgShuffle.get();
    if (!t || !t->enabled() || !t->interactable()) return;
    for (const auto& h : avaMusics)
        if (MusicItem* row = h.get()) {
            row->SetPlay(false);
            row->SetSelected(false);
        }
    AudioManager::Instance()->StopAllMusics();
    // With no current row, Apply takes the choice as 0, which is shuffle.
    curItem = nullptr;
}

void PopupMusic::OnClickedApplyButton() {
    // A preview must not play on after the popup, so it stops before the choice is even looked at.
    AudioManager::Instance()->StopAllMusics();
    const MusicItem* chosen = curItem.get();
    const int choice = chosen ? chosen->Index() : 0;
    DataManager* data = DataManager::Instance();
    // An unchanged choice closes at once, with no record, no write and no ad.
    if (choice == data->GetMusicIndex()) {
        Hide();
        return;
    }
    if (choice != 0) AnalyticManager::Instance()->Record("music_" + std::to_string(choice));
    // Stored before the ad is asked for, so the choice holds however the ad goes.
    data->SetMusicIndex(choice);
    const eng::Handle<PopupMusic> self(this);
    // Hiding is left to the callback, which checks that the popup still exists and has not been
    // closed in the meantime.
    LevelManager::Instance()->ShowAdsAtChanging(kApplyAdFrequency, [self] {
        if (PopupMusic* p = self.get(); p && !p->IsHided()) p->Hide();
    });
}

void PopupMusic::OnClickedCloseButton() {
    // Only the preview ends here; the stored choice stays, and the next Show reads it again,
    // dropping a selection that was not applied.
    AudioManager::Instance()->StopAllMusics();
    Hide();
}

bool PopupMusic::OnBackPressed() {
    OnClickedCloseButton();
    return true;
}

}  // namespace decider
