/*
 * Fills a recycled list view with one cell per catalogue and hands a pressed cell to the
 * participant editor. LoadData stores the catalogues and reloads the list view, which asks the
 * controller, as its delegate, for the cell count, the size and the cells. Cells are reused for
 * other indexes, so binding one resets its catalogue, name and highlight together.
 */
#include "game/ui/participants/ParticipantAddTitleList.h"

#include "engine/tween/ease.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/participants/CellTemplate.h"
#include "game/ui/participants/NotifyParticipantAdd.h"
#include "game/ui/participants/ParticipantNames.h"

namespace decider {

namespace {
constexpr std::size_t kTitleShownCodePoints = 16;
}

void ParticipantAddTitleItemView::onCreate() {
    // The listener holds a handle instead of a raw this, so a click that arrives after the view is
    // gone finds null and does nothing.
    const eng::Handle<ParticipantAddTitleItemView> self(this);
    if (eng::ui::Button* b = btnSelect.get())
        b->onClick().addListener([self] {
            ParticipantAddTitleItemView* v = self.get();
            if (!v || !UIManager::HasInstance()) return;
            if (auto* editor = UIManager::Instance()->GetExistNotify<NotifyParticipantAdd>())
                editor->OnClickCatalogueItem(v);
        });
}

void ParticipantAddTitleItemView::SetData(const CatalogueRef& v) {
    data = v;
    if (eng::ui::Text* t = tmpName.get()) t->setText(v ? FitName(v->Name, kTitleShownCodePoints) : "");
    // A reused cell may still carry the mark of its previous catalogue. After a rebind the mark
    // stays off until SetHighlight(true) is called again.
    SetHighlight(false);
}

void ParticipantAddTitleItemView::SetHighlight(bool on) {
    isHighlighted = on;
    if (eng::Object* o = gHighlight.get()) o->setActive(on);
}

void ParticipantAddTitleListController::onCreate() {
    Attach();
}

void ParticipantAddTitleListController::onStart() {
    Attach();
    if (eng::ui::ListView* list = masterScroller.get()) list->setScrollPosition(0);
}

void ParticipantAddTitleListController::Attach() {
    // Called from onCreate, onStart and LoadData, so the list has its delegate whichever runs
    // first; the comparison makes repeated calls harmless.
    if (eng::ui::ListView* list = masterScroller.get())
        if (list->delegate() != this) list->setDelegate(this);
}

void ParticipantAddTitleListController::LoadData(std::vector<CatalogueRef> list) {
    // Stored before the reload because numberOfCells and cellView read _data.
    _data = std::move(list);
    Attach();
    if (eng::ui::ListView* l = masterScroller.get()) l->reloadData();
}

void ParticipantAddTitleListController::Clear() {
    if (eng::ui::ListView* l = masterScroller.get()) l->clearAll();
    _data.clear();
}

void ParticipantAddTitleListController::JumpToIndex(int idx, std::function<void()> OnComplete) {
    eng::ui::ListView* l = masterScroller.get();
    // Without a list view the jump is skipped and OnComplete is dropped uncalled.
    if (!l) return;
    l->jumpToDataIndex(idx, 0, 0, true, eng::Ease::OutQuad, 0, std::move(OnComplete));
}

std::vector<ParticipantAddTitleItemView*> ParticipantAddTitleListController::ActiveCells() const {
    std::vector<ParticipantAddTitleItemView*> out;
    eng::ui::ListView* l = masterScroller.get();
    eng::ui::ScrollView* s = l ? l->scrollView() : nullptr;
    eng::ui::RectTransform* content = s ? s->content() : nullptr;
    if (!content) return out;
    // Inactive children are passed over, as are active ones that carry no title view.
    for (eng::Object* child : content->object().children())
        if (child->activeSelf())
            if (auto* v = child->getComponent<ParticipantAddTitleItemView>()) out.push_back(v);
    return out;
}

int ParticipantAddTitleListController::numberOfCells(eng::ui::ListView&) {
    return static_cast<int>(_data.size());
}

float ParticipantAddTitleListController::cellSize(eng::ui::ListView&, int) {
    return _size;
}

eng::ui::ListCell* ParticipantAddTitleListController::cellView(eng::ui::ListView& list, int dataIndex, int) {
    auto* cell = list.dequeueCell<ParticipantAddTitleItemView>(
        "title", [this](eng::Object& content) { return InstantiateCell(world(), cellTemplate, content); });
    if (!cell) return nullptr;
    NameCell(*cell, "Title", dataIndex);
    // The index is not checked here, so it must lie between 0 and numberOfCells() - 1.
    cell->SetData(_data[static_cast<std::size_t>(dataIndex)]);
    cell->object().setActive(true);
    return cell;
}

}  // namespace decider
