/*
 * Runs the notice that edits one participant slot or, after StartPicking, hands out names one by
 * one. Show copies the slot into the draft curPar and, once the title list is laid out, selects
 * the slot's catalogue; a title fills the icon grid, filters narrow it, and a tap on an icon
 * changes only the draft. Apply writes the draft to the stored slot and saves. Picking bypasses
 * the draft and calls OnPick instead. Hide clears the callbacks, so they have to be set for each
 * opening.
 */
#include "game/ui/participants/NotifyParticipantAdd.h"

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "game/audio/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"
#include "game/sdk/core/SManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/participants/ParticipantNames.h"
#include "game/ui/screens/NotifyCommon2Button.h"

namespace decider {
namespace {

// Rows 0 to 3 are left where they are; the grid jumps only from row 4 on.
constexpr int kGridJumpFirstRow = 4;
constexpr std::size_t kCustomUploadLimit = 100;

DataManager* Store() {
    return DataManager::HasInstance() ? DataManager::Instance() : nullptr;
}

void PlayButton() {
    AudioManager::Instance()->PlaySound(SoundGame::Sound_Button);
}

// A missing toast element is logged and not passed on, so RemoveItem can still refresh the grid
// after a failed delete.
void Toast(const std::string& msg) {
    try {
        UIManager::Instance()->ShowToastMessage(msg);
    } catch (const MissingUIElementError& e) {
        eng::logError(e.what());
    }
}

}  // namespace

void NotifyParticipantAdd::Init() {
    BaseNotify::Init();
    BindClick(btnFilter, &NotifyParticipantAdd::OnClickFilterButton);
    BindClick(btnUpload, &NotifyParticipantAdd::OnClickedUploadButton);
    BindClick(btnApply, &NotifyParticipantAdd::OnClickedApplyButton);
    BindClick(btnBack, &NotifyParticipantAdd::OnClickedBackButton);
    if (FilterIcon* f = filterIcon.get()) {
        const eng::Handle<NotifyParticipantAdd> self(this);
        f->OnChangeValue = [self] {
            if (NotifyParticipantAdd* n = self.get()) n->OnChangeValueFilter();
        };
    }
    if (eng::ui::TextInput* input = ifName.get()) input->setCharacterLimit(kNameCharacterLimit);
    if (DataManager* store = Store())
        if (ParticipantAddTitleListController* titles = titleListController.get())
            titles->LoadData(store->AppConfigSO.ListDefaults);
}

void NotifyParticipantAdd::Show(const BusValue& data) {
    BaseNotify::Show(data);
    // The payload must be an int holding a slot index; anything else, or missing saved data,
    // leaves curIndex and the draft unchanged.
    const int* index = std::any_cast<int>(&data);
    DataManager* store = Store();
    UDModelApp* app = store ? store->UdmApp() : nullptr;
    if (!index || !app) return;
    if (*index < 0 || static_cast<std::size_t>(*index) >= app->Participants.size()) {
        eng::logWarning("editor: there is no participant slot ", *index);
        return;
    }
    curIndex = *index;
    const ParticipantItemModel& stored = app->Participants[static_cast<std::size_t>(curIndex)];
    if (eng::ui::TextInput* input = ifName.get()) input->setText(stored.Name);
    // Starts from a fresh draft so that nothing chosen in an earlier opening carries over; the
    // stored slot stays untouched until apply.
    curPar = ParticipantItemModel();
    curPar.Id = stored.Id;
    curPar.Type = stored.Type;
    curPar.Name = stored.Name;
    // Without this, OnSelectTitleItem would return early if the initial title's view were the one
    // last selected.
    curTitle = nullptr;
    if (ParticipantAddTitleListController* titles = titleListController.get())
        titles->LoadData(store->AppConfigSO.ListDefaults);
    // An earlier opening's selection must not land in this one.
    stopAllRoutines();
    startRoutine(SelectInitial(stored.Type));
}

// Takes the type by value because the routine outlives the Show call that starts it.
eng::Routine NotifyParticipantAdd::SelectInitial(ParticipantType type) {
    selecting = true;
    // Twice: the title list lays its cells out at the end of the first.
    co_await eng::wait::endOfTick();
    co_await eng::wait::endOfTick();
    selecting = false;
    // Looked up after the waits, since either may have gone in the meantime.
    DataManager* store = Store();
    ParticipantAddTitleListController* titles = titleListController.get();
    if (!store || !titles) co_return;
    const auto& lists = store->AppConfigSO.ListDefaults;
    int found = -1;
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (lists[i] && lists[i]->Type == type) {
            found = static_cast<int>(i);
            break;
        }
    if (found < 0) co_return;
    const eng::Handle<NotifyParticipantAdd> self(this);
    // The jump comes first because the search below sees only active cells, and the wanted title
    // may not have one before it.
    titles->JumpToIndex(found, [self, type] {
        NotifyParticipantAdd* n = self.get();
        ParticipantAddTitleListController* t = n ? n->titleListController.get() : nullptr;
        if (!t) return;
        for (ParticipantAddTitleItemView* v : t->ActiveCells())
            if (v->Data() && v->Data()->Type == type) {
                // Jumps the grid to the slot's icon as well, which a tap on a title does not.
                n->OnSelectTitleItem(v, true, false);
                return;
            }
    });
}

void NotifyParticipantAdd::Hide() {
    BaseNotify::Hide();
    if (eng::ui::TextInput* input = ifName.get()) input->setText("");
    // Dropped so that the next opening cannot call back into this one's owner.
    OnApply = nullptr;
    OnPick = nullptr;
    IsPicked = nullptr;
}

// Switches the notice to picking: from here on, OnPick being set is what Marks, the icon taps and
// apply test. Comes after Show, which would put the slot's name back into the field cleared here.
void NotifyParticipantAdd::StartPicking(std::function<void(const std::string&)> onPick,
                                        std::function<bool(const std::string&)> isPicked) {
    OnPick = std::move(onPick);
    IsPicked = std::move(isPicked);
    // Index 0 is the English text, also used when there is no SManager; 1 is the other language.
    const int lang = !SManager::HasInstance() || SManager::Instance()->IsEN() ? 0 : 1;
    if (eng::ui::Text* title = tmpTitle.get()) title->setText(kPickingTitle[lang]);
    // The buttons' words and marks: apply adds one more, back keeps the picks.
    struct Look {
        eng::ui::Button* button;
        const char* words;
        const char* mark;
    };
    for (const Look& look :
         {Look{btnApply.get(), kPickingApply[lang], "+"}, Look{btnBack.get(), kPickingBack[lang], "✓"}}) {
        if (!look.button) continue;
        for (auto [child, text] : {std::pair{"Label", look.words}, std::pair{"Icon", look.mark}})
            if (eng::Object* o = look.button->object().findChild(child))
                if (auto* t = o->getComponent<eng::ui::Text>()) t->setText(text);
    }
    if (eng::ui::TextInput* input = ifName.get()) {
        input->setText("");
        if (auto* hint = dynamic_cast<eng::ui::Text*>(input->placeholder()))
            hint->setText(kPickingHint[lang]);
    }
}

// Picking asks the owner which names are taken; otherwise the mark is on the draft's entry.
bool NotifyParticipantAdd::Marks(const ListDefaultItem& item) const {
    if (OnPick) return IsPicked && IsPicked(PickName(item));
    return item.Id == curPar.Id;
}

// An unnamed entry is called by catalogue and id, such as Player 7 for id 7 when no title is
// selected; picks and marks both use this name, so they agree.
std::string NotifyParticipantAdd::PickName(const ListDefaultItem& item) const {
    if (!item.Name.empty()) return item.Name;
    const ParticipantAddTitleItemView* title = curTitle.get();
    const std::string catalogue = title && title->Data() ? title->Data()->Name : std::string("Player");
    return catalogue + " " + std::to_string(item.Id);
}

bool NotifyParticipantAdd::OnBackPressed() {
    OnClickedBackButton();
    return true;
}

void NotifyParticipantAdd::OnClickCatalogueItem(ParticipantAddTitleItemView* v) {
    PlayButton();
    OnSelectTitleItem(v, false, false);
}

// Makes v the current catalogue and rebuilds what depends on it: highlights, filters, grid, guide
// and upload button. jumpToIndex scrolls to the draft's entry; forceReset repeats the work for the
// title already selected, as RemoveItem needs after changing its items.
void NotifyParticipantAdd::OnSelectTitleItem(ParticipantAddTitleItemView* v, bool jumpToIndex,
                                             bool forceReset) {
    if (!v || !v->Data()) return;
    if (v == curTitle.get() && !forceReset) return;
    curTitle = v;
    if (ParticipantAddTitleListController* titles = titleListController.get())
        for (ParticipantAddTitleItemView* cell : titles->ActiveCells()) cell->SetHighlight(false);
    v->SetHighlight(true);

    const ListDefaultSO& catalogue = *v->Data();
    FilterIcon* filters = filterIcon.get();
    if (filters) {
        filters->object().setActive(false);
        filters->Clear();
    }
    std::optional<std::vector<ItemRef>> items;
    if (catalogue.Filters && !catalogue.Filters->empty() && filters) {
        filters->InitData(*catalogue.Filters);
        if (eng::ui::Button* b = btnFilter.get()) b->setInteractable(true);
        // InitData has just turned on each toggle it made, so this is the joined list of those
        // filters.
        items = GetDetailItem(catalogue, filters->SelectedItems());
    } else {
        if (eng::ui::Button* b = btnFilter.get()) b->setInteractable(false);
        items = catalogue.Items;
    }
    SetDetailList(items, jumpToIndex);

    const bool custom = catalogue.Type == ParticipantType::Custom;
    if (eng::Object* g = gCustom.get()) g->setActive(custom);
    if (eng::ui::Text* guide = tmpGuide.get()) guide->object().setActive(false);
    if (custom) {
        if (eng::ui::Text* guide = tmpGuide.get())
            guide->object().setActive(!catalogue.Items || catalogue.Items->empty());
        SetUploadInteractable();
    }
}

// Joins the entries of the selected filters in the order of selection: {2, 0} gives those of
// filter 2, then those of filter 0. No selection gives nullopt, which SetDetailList turns into an
// empty grid.
std::optional<std::vector<ItemRef>> NotifyParticipantAdd::GetDetailItem(const ListDefaultSO& catalogue,
                                                                        const std::vector<int>& selection) {
    if (selection.empty()) return std::nullopt;
    if (!catalogue.Filters || catalogue.Filters->empty()) return std::nullopt;
    std::vector<ItemRef> out;
    for (int index : selection) {
        if (index < 0 || static_cast<std::size_t>(index) >= catalogue.Filters->size()) continue;
        const auto& list = (*catalogue.Filters)[static_cast<std::size_t>(index)].FilterItems();
        if (!list || list->empty()) continue;
        out.insert(out.end(), list->begin(), list->end());
    }
    return out;
}

void NotifyParticipantAdd::SetDetailList(const std::optional<std::vector<ItemRef>>& items, bool jumpToIndex) {
    ParticipantAddDetailListController* grid = detailListController.get();
    if (!grid) return;
    if (!items || items->empty()) {
        grid->Clear();
        return;
    }
    auto rows = MakeRows(*items);
    int row = -1;
    if (jumpToIndex)
        for (std::size_t i = 0; i < items->size(); ++i)
            if ((*items)[i] && (*items)[i]->Id == curPar.Id) row = static_cast<int>(i) / kIconsPerRow;
    grid->LoadData(std::move(rows));
    if (row >= kGridJumpFirstRow) startRoutine(JumpGridLater(row));
}

eng::Routine NotifyParticipantAdd::JumpGridLater(int row) {
    // The grid gets a tick to take in the rows loaded by SetDetailList before it is scrolled.
    co_await eng::wait::nextTick();
    if (ParticipantAddDetailListController* grid = detailListController.get()) grid->JumpToIndex(row);
}

void NotifyParticipantAdd::OnClickDetailItem(ParticipantAddDetailItemView* v) {
    PlayButton();
    ParticipantAddTitleItemView* title = curTitle.get();
    if (OnPick && v && v->Data() && title && title->Data()) {
        // A copy is called because the callback may hide this notice, and Hide would empty OnPick
        // while it is still running.
        const auto pick = OnPick;
        pick(PickName(*v->Data()));
        // The marks follow the picks (a refused tap changes none).
        if (ParticipantAddDetailListController* grid = detailListController.get())
            for (ParticipantAddDetailRowItemView* row : grid->ActiveRows())
                for (const auto& cell : row->Items)
                    if (cell.get() && cell->Data()) cell->SetSelect(Marks(*cell->Data()));
        return;
    }
    if (!v || !v->Data() || v->IsSelected()) return;
    if (!title || !title->Data()) return;
    curPar.Id = v->Data()->Id;
    curPar.Type = title->Data()->Type;
    if (ParticipantAddDetailListController* grid = detailListController.get())
        for (ParticipantAddDetailRowItemView* row : grid->ActiveRows()) row->ClearAllSelectItem();
    v->SetSelect(true);
    // A country brings its own name; for other types the typed name stays.
    if (curPar.Type == ParticipantType::Country)
        if (eng::ui::TextInput* input = ifName.get()) input->setText(v->Data()->Name);
}

void NotifyParticipantAdd::OnClickFilterButton() {
    if (FilterIcon* f = filterIcon.get()) f->object().setActive(!f->object().activeSelf());
}

void NotifyParticipantAdd::OnChangeValueFilter() {
    ParticipantAddTitleItemView* title = curTitle.get();
    FilterIcon* filters = filterIcon.get();
    if (!title || !title->Data() || !filters) return;
    SetDetailList(GetDetailItem(*title->Data(), filters->SelectedItems()), false);
}

void NotifyParticipantAdd::OnClickedRemoveItemButton(ParticipantAddDetailItemView* v) {
    PlayButton();
    if (!v || !v->Data()) return;
    // The id is kept instead of the view, so the confirmation removes the same entry even if the
    // cell shows another by then.
    const int id = v->Data()->Id;
    auto p = std::make_shared<ParameterNotifyCommon2Button>();
    p->Message = "Do you want to remove it?";
    p->BtnOkeName = "Ok";
    p->BtnCancelName = "Cancel";
    const eng::Handle<NotifyParticipantAdd> self(this);
    p->OnClickedOkeButton = [self, id] {
        if (NotifyParticipantAdd* n = self.get()) n->RemoveItem(id);
    };
    try {
        UIManager::Instance()->ShowNotify<NotifyCommon2Button>(BusValue(p), false);
    } catch (const MissingUIElementError& e) {
        eng::logError(e.what());
    }
}

// Removes an entry from the user's catalogue together with what refers to it. The list is saved
// before the photo file goes, so a failed delete leaves a stray photo and not a listed entry
// without one.
void NotifyParticipantAdd::RemoveItem(int id) {
    DataManager* store = Store();
    CatalogueRef catalogue = store ? store->UserListDefaultSO() : nullptr;
    if (!catalogue || !catalogue->Items) return;
    auto& items = *catalogue->Items;
    for (auto it = items.begin(); it != items.end(); ++it)
        if (*it && (*it)->Id == id) {
            items.erase(it);
            break;
        }
    catalogue->SetData();
    store->SaveUserListDefault();
    // A slot still naming the removed entry shows the none icon, not the cached photo.
    if (UDModelApp* app = store->UdmApp())
        for (auto& participant : app->Participants)
            if (participant.Type == ParticipantType::Custom && participant.Id == id)
                participant.SetDefaultItem(nullptr);
    std::error_code ec;
    // A file that does not exist is no error for this overload, so only a real failure shows the
    // toast.
    std::filesystem::remove(store->CustomIconPath(id), ec);
    if (ec) {
        eng::logError("editor: could not delete the photo of ", id, ": ", ec.message());
        Toast("Error!!!");
    }
    // Forced because curTitle is already selected; it refreshes the grid, the guide and the upload
    // button.
    OnSelectTitleItem(curTitle.get(), false, true);
}

void NotifyParticipantAdd::OnClickedUploadButton() {
    PlayButton();
    TakePhotoFromGallery();
}

void NotifyParticipantAdd::SetUploadInteractable() {
    eng::ui::Button* upload = btnUpload.get();
    DataManager* store = Store();
    CatalogueRef catalogue = store ? store->UserListDefaultSO() : nullptr;
    // Without a user catalogue there is nowhere to add a photo, so the button is off.
    if (upload)
        upload->setInteractable(catalogue && catalogue->Items &&
                                catalogue->Items->size() <= kCustomUploadLimit);
}

void NotifyParticipantAdd::OnClickedApplyButton() {
    const std::string name = TrimName(ifName.get() ? ifName->text() : std::string());
    if (name.empty()) {
        AudioManager::Instance()->PlaySound(SoundGame::Sound_Error);
        Toast("Player name is name. \n Please input!");
        return;
    }
    if (OnPick) {
        // Picking does not hide the notice here; the field is emptied for the next name.
        OnPick(name);
        if (eng::ui::TextInput* input = ifName.get()) input->setText("");
        return;
    }
    DataManager* store = Store();
    UDModelApp* app = store ? store->UdmApp() : nullptr;
    // Checked again because the participant list may have changed since Show.
    if (!app || curIndex < 0 || static_cast<std::size_t>(curIndex) >= app->Participants.size()) return;
    ParticipantItemModel& stored = app->Participants[static_cast<std::size_t>(curIndex)];
    stored.Name = name;
    stored.Type = curPar.Type;
    stored.Id = curPar.Id;
    // Saved before the ad call, so the edit does not depend on its callback running.
    store->SaveUserData();
    const eng::Handle<NotifyParticipantAdd> self(this);
    LevelManager::Instance()->ShowAdsAtChanging(20, [self] {
        NotifyParticipantAdd* n = self.get();
        if (!n) return;
        // OnApply runs before Hide, which would clear it.
        if (n->OnApply) n->OnApply();
        n->Hide();
    });
}

void NotifyParticipantAdd::OnClickedBackButton() {
    // The draft is dropped unsaved; names already picked were handed over when chosen.
    Hide();
}

}  // namespace decider
