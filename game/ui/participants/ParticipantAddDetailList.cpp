#include "game/ui/participants/ParticipantAddDetailList.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/tween/ease.h"
#include "game/data/DataManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/participants/CellTemplate.h"
#include "game/ui/participants/NotifyParticipantAdd.h"

namespace decider {
namespace {

NotifyParticipantAdd* OpenEditor() {
    if (!UIManager::HasInstance()) return nullptr;
    NotifyParticipantAdd* editor = UIManager::Instance()->GetExistNotify<NotifyParticipantAdd>();
    return editor && !editor->IsHided() ? editor : nullptr;
}

}  // namespace

std::vector<ParticipantAddDetailRowItemModel> MakeRows(const std::vector<ItemRef>& items) {
    std::vector<ParticipantAddDetailRowItemModel> rows;
    for (std::size_t i = 0; i < items.size(); i += kIconsPerRow) {
        ParticipantAddDetailRowItemModel row;
        const std::size_t end = std::min(items.size(), i + kIconsPerRow);
        row.Items.assign(items.begin() + static_cast<std::ptrdiff_t>(i),
                         items.begin() + static_cast<std::ptrdiff_t>(end));
        rows.push_back(std::move(row));
    }
    return rows;
}

void ParticipantAddDetailItemView::onCreate() {
    const eng::Handle<ParticipantAddDetailItemView> self(this);
    if (eng::ui::Button* b = btnSelect.get())
        b->onClick().addListener([self] {
            ParticipantAddDetailItemView* v = self.get();
            if (NotifyParticipantAdd* editor = OpenEditor(); editor && v) editor->OnClickDetailItem(v);
        });
    if (eng::ui::Button* b = btnRemove.get())
        b->onClick().addListener([self] {
            ParticipantAddDetailItemView* v = self.get();
            if (NotifyParticipantAdd* editor = OpenEditor(); editor && v)
                editor->OnClickedRemoveItemButton(v);
        });
}

void ParticipantAddDetailItemView::SetData(const ItemRef& v) {
    data = v;
    if (eng::ui::Image* img = imgIcon.get()) {
        // The entry's sprite shares its texture: every cell showing it draws the same one.
        SpriteRef sprite = v ? v->sprIcon : nullptr;
        if ((!sprite || sprite->empty()) && DataManager::HasInstance())
            sprite = DataManager::Instance()->AppConfigSO.sprNoneIcon;
        if (sprite && !sprite->empty())
            img->setSprite(*sprite);
        else
            img->clearSprite();
    }
    if (eng::ui::Button* b = btnRemove.get()) b->object().setActive(false);
    SetSelect(false);
    NotifyParticipantAdd* editor = OpenEditor();
    if (!editor || !v) return;
    const ParticipantAddTitleItemView* title = editor->CurTitle();
    const bool custom = title && title->Data() && title->Data()->Type == ParticipantType::Custom;
    if (eng::ui::Button* b = btnRemove.get()) b->object().setActive(custom);
    SetSelect(v->Id == editor->CurPar().Id);
}

void ParticipantAddDetailItemView::SetSelect(bool on) {
    isSelected = on;
    if (eng::Object* o = gSelect.get()) o->setActive(on);
}

void ParticipantAddDetailRowItemView::SetData(const ParticipantAddDetailRowItemModel& row) {
    data = row;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        ParticipantAddDetailItemView* slot = Items[i].get();
        if (!slot) continue;
        const bool used = i < data.Items.size();
        slot->object().setActive(used);
        if (used) slot->SetData(data.Items[i]);
    }
}

void ParticipantAddDetailRowItemView::ClearAllSelectItem() {
    for (const auto& h : Items)
        if (ParticipantAddDetailItemView* slot = h.get(); slot && slot->object().activeInHierarchy())
            slot->SetSelect(false);
}

void ParticipantAddDetailListController::onCreate() {
    Attach();
}

void ParticipantAddDetailListController::onStart() {
    Attach();
    if (eng::ui::ListView* list = masterScroller.get()) list->setScrollPosition(0);
}

void ParticipantAddDetailListController::Attach() {
    if (eng::ui::ListView* list = masterScroller.get())
        if (list->delegate() != this) list->setDelegate(this);
}

void ParticipantAddDetailListController::LoadData(std::vector<ParticipantAddDetailRowItemModel> list) {
    _data = std::move(list);
    Attach();
    if (eng::ui::ListView* l = masterScroller.get()) l->reloadData();
}

void ParticipantAddDetailListController::Clear() {
    if (eng::ui::ListView* l = masterScroller.get()) l->clearAll();
    _data.clear();
}

void ParticipantAddDetailListController::JumpToIndex(int idx) {
    if (eng::ui::ListView* l = masterScroller.get())
        l->jumpToDataIndex(idx, 0, 0, true, eng::Ease::OutQuad, 0);
}

std::vector<ParticipantAddDetailRowItemView*> ParticipantAddDetailListController::ActiveRows() const {
    std::vector<ParticipantAddDetailRowItemView*> out;
    if (eng::ui::ListView* l = masterScroller.get())
        for (eng::ui::ListCell* c : l->activeCells())
            if (auto* row = dynamic_cast<ParticipantAddDetailRowItemView*>(c)) out.push_back(row);
    return out;
}

int ParticipantAddDetailListController::numberOfCells(eng::ui::ListView&) {
    return static_cast<int>(_data.size());
}

float ParticipantAddDetailListController::cellSize(eng::ui::ListView&, int) {
    return _size;
}

eng::ui::ListCell* ParticipantAddDetailListController::cellView(eng::ui::ListView& list, int dataIndex, int) {
    auto* cell = list.dequeueCell<ParticipantAddDetailRowItemView>(
        "row", [this](eng::Object& content) { return InstantiateCell(world(), cellTemplate, content); });
    if (!cell) return nullptr;
    NameCell(*cell, "Row", dataIndex);
    cell->SetData(_data[static_cast<std::size_t>(dataIndex)]);
    cell->object().setActive(true);
    return cell;
}

}  // namespace decider
