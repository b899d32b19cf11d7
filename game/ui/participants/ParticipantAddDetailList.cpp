/*
 * Shows entries as rows of icons in a recycling list and replaces each icon with a copy made at
 * its on-screen size, a few per tick. LoadData stores the rows and reloads the list, which calls
 * cellView to fill a row and, through it, the row's slots. A slot asks IconFor for its picture; if
 * no copy exists, the request is queued and MakeIcons serves it on a later tick, before preparing
 * rows out of view. Taps go from a slot to the open editor. The copies, the queue and the scroll
 * bookkeeping live in the controller and are tied to one canvas scale.
 */
#include "game/ui/participants/ParticipantAddDetailList.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "game/data/DataManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/participants/CellTemplate.h"
#include "game/ui/participants/NotifyParticipantAdd.h"

namespace decider {
namespace {

// A hidden editor counts as none, so taps are then ignored and slots are filled without a mark or
// remove button.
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
        // The bound keeps the last slice inside the vector: 12 entries give 0 to 5, 5 to 10 and 10
        // to min(12, 15) = 12. An empty input gives no rows.
        const std::size_t end = std::min(items.size(), i + kIconsPerRow);
        row.Items.assign(items.begin() + static_cast<std::ptrdiff_t>(i),
                         items.begin() + static_cast<std::ptrdiff_t>(end));
        rows.push_back(std::move(row));
    }
    return rows;
}

void ParticipantAddDetailItemView::onCreate() {
    // The listeners keep a handle, not this, and look up both slot and editor at the moment of the
    // tap.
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

void ParticipantAddDetailItemView::SetData(const ItemRef& v, ParticipantAddDetailListController* grid) {
    data = v;
    if (eng::ui::Image* img = imgIcon.get()) {
        // Every cell showing an entry draws one texture: the entry's own, or its copy at the
        // size the grid shows it.
        SpriteRef sprite = v ? v->sprIcon : nullptr;
        if ((!sprite || sprite->empty()) && DataManager::HasInstance())
            sprite = DataManager::Instance()->AppConfigSO.sprNoneIcon;
        if (sprite && !sprite->empty() && grid) {
            // This may be the entry's own sprite for now. An entry with a null sprIcon keeps the
            // fallback, as MakeIcons drops its request.
            img->setSprite(grid->IconFor(*this, v, *sprite));
        } else if (sprite && !sprite->empty()) {
            img->setSprite(*sprite);
        } else {
            img->clearSprite();
        }
    }
    // Button and mark are reset before the early return below, so a recycled slot does not keep
    // those of its previous entry.
    if (eng::ui::Button* b = btnRemove.get()) b->object().setActive(false);
    SetSelect(false);
    NotifyParticipantAdd* editor = OpenEditor();
    if (!editor || !v) return;
    const ParticipantAddTitleItemView* title = editor->CurTitle();
    const bool custom = title && title->Data() && title->Data()->Type == ParticipantType::Custom;
    if (eng::ui::Button* b = btnRemove.get()) b->object().setActive(custom);
    SetSelect(editor->Marks(*v));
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
        // A last row of 2 entries fills slots 0 and 1 and switches the others off without touching
        // their data.
        const bool used = i < data.Items.size();
        slot->object().setActive(used);
        if (used) slot->SetData(data.Items[i], grid);
    }
}

void ParticipantAddDetailRowItemView::ClearAllSelectItem() {
    // Switched-off slots can be skipped, since SetData resets the mark when it next fills them.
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

float ParticipantAddDetailListController::CanvasScale() const {
    // Without a canvas the scale is 0, which filledAtScale also uses for "nothing filled yet";
    // both the refill and the work ahead are skipped for it.
    const eng::ui::Canvas* canvas = object().getComponentInParent<eng::ui::Canvas>();
    return canvas ? canvas->scaleFactor() : 0;
}

void ParticipantAddDetailListController::onTick(float) {
    // A new screen size makes the icons another size: fill the cells in view again.
    if (filledAtScale != 0 && CanvasScale() != filledAtScale) {
        // Copies and queued requests are for the old pixel sizes. They go before the refresh,
        // because clearing the queue afterwards would drop requests made during it.
        icons.Clear();
        wanted.clear();
        aheadDoneAt.reset();
        if (eng::ui::ListView* l = masterScroller.get()) l->refreshActiveCells();
        // Set here as well as in cellView, so that a refresh that fills no cell does not repeat
        // this on every tick.
        filledAtScale = CanvasScale();
    }
    MakeIcons();
}

eng::Sprite ParticipantAddDetailListController::IconFor(ParticipantAddDetailItemView& slot,
                                                        const ItemRef& item, const eng::Sprite& icon) {
    const eng::ui::Image* img = slot.imgIcon.get();
    const eng::ui::RectTransform* rt = img ? img->rectTransform() : nullptr;
    if (!rt) return icon;
    const eng::PixelSize px = DrawnPixels(rt->size(), CanvasScale(), icon, img->preserveAspect());
    if (const eng::Sprite* made = icons.Find(icon, px.width, px.height)) return *made;
    // Drops this slot's earlier request and those of slots that no longer exist, so the queue
    // holds one request per slot at most.
    std::erase_if(wanted, [&](const WantedIcon& w) { return w.slot.get() == &slot || !w.slot.get(); });
    wanted.push_back({&slot, item, px});
    return icon;
}

void ParticipantAddDetailListController::MakeIcons() {
    // Only copies really made are charged: 12 waiting slots with 12 different icons take three
    // ticks, making 5, 5 and 2.
    int budget = kIconsPerTick;
    // The cells in view, in the order they asked.
    while (budget > 0 && !wanted.empty()) {
        const WantedIcon w = wanted.front();
        // Removed before the checks, so an outdated request is dropped instead of being tried
        // again each tick.
        wanted.erase(wanted.begin());
        ParticipantAddDetailItemView* slot = w.slot.get();
        eng::ui::Image* img = slot ? slot->imgIcon.get() : nullptr;
        // A slot filled again since shows another entry, which asked for itself.
        if (!img || slot->Data() != w.item || !w.item || !w.item->sprIcon) continue;
        // Asked before Get, which makes a missing copy, to know whether this one costs budget.
        const bool made = icons.Find(*w.item->sprIcon, w.size.width, w.size.height);
        img->setSprite(icons.Get(*w.item->sprIcon, w.size.width, w.size.height));
        if (!made) --budget;
    }
    // Then the rows just out of view, so that scrolling finds their icons made; while the view
    // rests, the whole catalogue outward from it, so that a scroll that follows makes none.
    eng::ui::ListView* list = masterScroller.get();
    // Work ahead waits for a tick that made nothing for the cells in view. Such busy ticks return
    // here and do not count as still.
    if (budget < kIconsPerTick || !list || filledAtScale == 0) return;
    const float at = list->scrollPosition();
    // Resting only after a few still ticks: the first frames after opening paint everything.
    stillTicks = seenAt && *seenAt == at ? stillTicks + 1 : 0;
    seenAt = at;
    // The first tick at a position counts 0, so the view rests from the fifth tick there. A pass
    // finished before that covered only the near rows, so resting allows one wider pass.
    const bool resting = stillTicks >= kStillTicksToRest;
    // Nothing left to make around a view that has not moved: a resting grid costs nothing.
    if (aheadDoneAt && *aheadDoneAt == at && (!resting || aheadDoneResting)) return;
    budget = kIconsAheadPerTick;
    const std::vector<ParticipantAddDetailRowItemView*> rows = ActiveRows();
    if (rows.empty() || rows.front()->Items.empty()) return;
    // One visible slot supplies the size for rows that have no cell yet.
    const ParticipantAddDetailItemView* sample = rows.front()->Items.front().get();
    const eng::ui::Image* img = sample ? sample->imgIcon.get() : nullptr;
    const eng::ui::RectTransform* rt = img ? img->rectTransform() : nullptr;
    if (!rt) return;
    int first = rows.front()->dataIndex(), last = first;
    for (const auto* r : rows) first = std::min(first, r->dataIndex()), last = std::max(last, r->dataIndex());
    const int n = static_cast<int>(_data.size());
    // A reach of n covers every row from any position. With rows 3 to 6 of 10 in view and a reach
    // of 2, the order is 7, 2, 8, 1.
    const int reach = resting ? n : kRowsAhead;
    for (int step = 1; step <= reach; ++step)
        for (int row : {last + step, first - step}) {
            if (row < 0 || row >= n) continue;
            for (const ItemRef& item : _data[static_cast<std::size_t>(row)].Items) {
                if (!item || !item->sprIcon || item->sprIcon->empty()) continue;
                const eng::PixelSize px =
                    DrawnPixels(rt->size(), filledAtScale, *item->sprIcon, img->preserveAspect());
                if (icons.Find(*item->sprIcon, px.width, px.height)) continue;
                // Leaves aheadDoneAt unset, so the next tick scans again, passes over the copies
                // already made and goes on from there.
                if (budget <= 0) return;
                (void)icons.Get(*item->sprIcon, px.width, px.height);
                --budget;
            }
        }
    // Reached only when the scan found nothing more to make within reach.
    aheadDoneAt = at;
    aheadDoneResting = resting;
}

void ParticipantAddDetailListController::Attach() {
    if (eng::ui::ListView* list = masterScroller.get())
        if (list->delegate() != this) list->setDelegate(this);
}

void ParticipantAddDetailListController::LoadData(std::vector<ParticipantAddDetailRowItemModel> list) {
    _data = std::move(list);
    // New rows at an unchanged scroll position would otherwise pass for finished, and the count of
    // still ticks would carry on.
    aheadDoneAt.reset();
    seenAt.reset();
    // The delegate must be in place before the reload, which takes its cells from it.
    Attach();
    if (eng::ui::ListView* l = masterScroller.get()) l->reloadData();
}

void ParticipantAddDetailListController::Clear() {
    if (eng::ui::ListView* l = masterScroller.get()) l->clearAll();
    _data.clear();
}

// The index counts rows, not entries: entry 12 is in row 12 / 5 = 2.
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
    // Records the scale that the slots' icon sizes are worked out with; onTick compares against
    // it.
    filledAtScale = CanvasScale();
    // Must precede SetData, which passes grid on to each used slot.
    cell->grid = this;
    cell->SetData(_data[static_cast<std::size_t>(dataIndex)]);
    cell->object().setActive(true);
    return cell;
}

}  // namespace decider
