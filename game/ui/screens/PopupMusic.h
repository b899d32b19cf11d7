// The music chooser: one named track or shuffle for the matches to come, with a preview
// player per track. Previews play only while it is open; close and apply stop them. The
// choice is stored as the music index: 0 shuffle, n the track n (from 1).
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/ui/framework/LayerBases.h"
#include "game/ui/screens/MusicItem.h"

namespace decider {

class PopupMusic : public BasePopup {
public:
    static constexpr const char* kClassName = "PopupMusic";
    const char* ClassName() const override { return kClassName; }

    // The chance in percent of an interstitial when a changed choice is applied.
    static constexpr int kApplyAdFrequency = 30;

    // Set in the template.
    eng::Handle<eng::ui::Toggle> tgShuffle;
    std::vector<eng::Handle<MusicItem>> musicItems;
    eng::Handle<eng::ui::Button> btnApply, btnClose;

    // Shows one row per track of the audio service (rows beyond it stay hidden).
    void Init() override;
    // Marks the stored choice.
    void Show(const BusValue& data) override;

    void OnClickedSelectItem(MusicItem* v);
    void OnClickedPlayItem(MusicItem* v);
    void OnClickedResetItem(MusicItem* v);
    void OnClickedPauseItem(MusicItem* v);
    void OnToggleChanged();
    void OnClickedApplyButton();
    void OnClickedCloseButton();
    // Back closes, as the close button does (the stored choice stays).
    bool OnBackPressed() override;

    const std::vector<eng::Handle<MusicItem>>& AvaMusics() const { return avaMusics; }
    // The chosen row; none for shuffle.
    MusicItem* CurItem() const { return curItem.get(); }

private:
    void OnSelectItem(MusicItem* v, bool forceReset);
    void BindRow(MusicItem& row);
    // Every track name at one size: the largest at which all of them fit their rows (a name
    // shrunk on its own would look like a lesser track).
    void ShareNameSize();

    std::vector<eng::Handle<MusicItem>> avaMusics;
    eng::Handle<MusicItem> curItem;
};

}  // namespace decider
