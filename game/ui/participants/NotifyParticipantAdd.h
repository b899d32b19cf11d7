// The participant editor: edits one slot's name and icon on a working copy, stored only on
// Apply. The icon comes from a catalogue (title list), its grid and, for catalogues with
// filters, the filter panel; the custom catalogue also takes the user's own photos, which
// are added and removed (and saved) at once.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/image/image.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "game/data/DataModel.h"
#include "game/ui/framework/LayerBases.h"
#include "game/ui/participants/FilterIcon.h"
#include "game/ui/participants/ParticipantAddDetailList.h"
#include "game/ui/participants/ParticipantAddTitleList.h"

namespace decider {

class NotifyParticipantAdd : public BaseNotify {
public:
    static constexpr const char* kClassName = "NotifyParticipantAdd";
    const char* ClassName() const override { return kClassName; }

    // Editor-set.
    eng::Handle<ParticipantAddTitleListController> titleListController;
    eng::Handle<ParticipantAddDetailListController> detailListController;
    eng::Handle<eng::ui::Text> tmpGuide;
    eng::Handle<eng::Object> gCustom;
    eng::Handle<eng::ui::Button> btnFilter;
    eng::Handle<eng::ui::Button> btnUpload;
    eng::Handle<FilterIcon> filterIcon;
    eng::Handle<eng::ui::TextInput> ifName;
    eng::Handle<eng::ui::Button> btnApply;
    eng::Handle<eng::ui::Button> btnBack;
    eng::Handle<eng::ui::Text> tmpTitle;

    // Set by the opener right after the show; called after a successful apply.
    std::function<void()> OnApply;
    // Set by an opener that picks many entrants: each tapped icon's name and each applied name
    // go here, the dialog stays open and the stored participants are left as they are.
    std::function<void(const std::string&)> OnPick;
    // While picking, which names are picked already: their icons carry the selection mark.
    std::function<bool(const std::string&)> IsPicked;
    // Turns the shown dialog into the picker: its title and buttons say so (in the in-house
    // language), the grid marks what `isPicked` says.
    void StartPicking(std::function<void(const std::string&)> onPick,
                      std::function<bool(const std::string&)> isPicked);
    static constexpr const char* kPickingTitle[2] = {"Pick entrants", "Chọn đội tham dự"};
    static constexpr const char* kPickingApply[2] = {"Add name", "Thêm tên"};
    static constexpr const char* kPickingBack[2] = {"Done", "Xong"};
    static constexpr const char* kPickingHint[2] = {"Or type a name to add", "Hoặc nhập tên để thêm"};
    // Whether the grid marks this entry: picked while picking, else the working copy's icon.
    bool Marks(const ListDefaultItem& item) const;
    // The name a tapped icon picks: the entry's, or for a nameless one its catalogue's and id.
    std::string PickName(const ListDefaultItem& item) const;

    void Init() override;
    // With an int: opens the editor for that slot. Anything else shows the dialog unfilled.
    void Show(const BusValue& data) override;
    void Hide() override;
    // Back leaves as the back button does.
    bool OnBackPressed() override;

    void OnClickCatalogueItem(ParticipantAddTitleItemView* v);
    void OnClickDetailItem(ParticipantAddDetailItemView* v);
    void OnClickFilterButton();
    void OnChangeValueFilter();
    void OnClickedRemoveItemButton(ParticipantAddDetailItemView* v);
    void OnClickedUploadButton();
    void OnClickedApplyButton();
    void OnClickedBackButton();

    void OnSelectTitleItem(ParticipantAddTitleItemView* v, bool jumpToIndex, bool forceReset);
    // The union of the selected filters' entries, in selection order; none when the selection
    // or the catalogue's filters are empty.
    static std::optional<std::vector<ItemRef>> GetDetailItem(const ListDefaultSO& catalogue,
                                                             const std::vector<int>& selection);
    void SetDetailList(const std::optional<std::vector<ItemRef>>& items, bool jumpToIndex);

    // The photo pipeline: gallery, crop, a 128 x 128 icon, a new custom entry.
    void TakePhotoFromGallery();
    // The cropping view's answer (also the way in for tests of the steps after a crop).
    void OnCropped(bool ok, const eng::Image& cropped);

    ParticipantAddTitleItemView* CurTitle() const { return curTitle.get(); }
    int CurIndex() const { return curIndex; }
    const ParticipantItemModel& CurPar() const { return curPar; }
    // Shown while the routine waits; false once the initial selection has landed.
    bool IsSelecting() const { return selecting; }

private:
    eng::Routine SelectInitial(ParticipantType type);
    eng::Routine JumpGridLater(int row);
    void OnPicked(const std::optional<std::filesystem::path>& file);
    void SetUploadInteractable();
    void RemoveItem(int id);

    eng::Handle<ParticipantAddTitleItemView> curTitle;
    int curIndex = -1;
    ParticipantItemModel curPar;
    bool selecting = false;
};

}  // namespace decider
