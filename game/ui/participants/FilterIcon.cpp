/*
 * Shows a pool of toggles for a list of filters and tracks which are on. InitData hides the old
 * toggles, then reuses or instantiates one per filter and lays them out; a click flips the toggle,
 * updates selectedItems and raises OnChangeValue. Ids are positions in the filter list, so a
 * listener can index that list with SelectedItems. InitData and Clear do not raise OnChangeValue,
 * so the owner refreshes after calling them.
 */
#include "game/ui/participants/FilterIcon.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/resources/templates.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/AudioManager.h"
#include "game/core/Platform.h"

namespace decider {

void FilterIconItem::SetData(int v, const std::string& n) {
    // Starts on to agree with selectedItems, where InitData adds each new index.
    SetSelect(true);
    id = v;
    if (eng::ui::Text* t = tmpName.get()) t->setText(n);
}

void FilterIconItem::SetSelect(bool select) {
    isSelected = select;
    if (eng::Object* o = gSelect.get()) o->setActive(select);
    if (eng::Object* o = gDeselect.get()) o->setActive(!select);
}

void FilterIcon::InitData(const std::vector<FilterItemModel>& v) {
    data = v;
    selectedItems.clear();
    // Hiding comes first because CreateNewItem takes only inactive toggles as free.
    HideAllItem();
    for (std::size_t i = 0; i < data.size(); ++i) {
        FilterIconItem* item = CreateNewItem();
        if (!item) break;
        item->SetData(static_cast<int>(i), data[i].Name);
        // Named by filter so that a path reaches one toggle.
        item->object().setName("Filter" + std::to_string(i));
        selectedItems.push_back(static_cast<int>(i));
    }
    Layout();
}

void FilterIcon::Layout() {
    eng::Object* content = gContent.get();
    if (!content) return;
    const int cols = std::max(1, columns);
    int n = 0;
    float rowHeight = 0;
    for (eng::Object* child : content->children()) {
        if (!child->activeSelf()) continue;
        eng::ui::RectTransform* rt = eng::ui::RectTransform::of(*child);
        if (!rt) continue;
        const eng::Vec2 size = rt->sizeDelta();
        // The last visible toggle sets the row height, so toggles are expected to share one size.
        rowHeight = size.y;
        rt->setAnchors({0, 1}, {0, 1});
        rt->setPivot({0, 1});
        // With 2 columns, toggle 3 goes to column 1 of row 1; y is negative because rows go down
        // from the top left anchor.
        rt->setAnchoredPosition({(n % cols) * (size.x + spacing), -(n / cols) * (size.y + spacing)});
        ++n;
    }
    const int rows = (n + cols - 1) / cols;
    if (eng::ui::RectTransform* panel = eng::ui::RectTransform::of(object())) {
        // Five toggles 80 high in 2 columns make 3 rows: 2 * 32 + 3 * 80 + 2 * 16 = 336 with the
        // default padding and spacing.
        const float height = rows > 0 ? 2 * padding + rows * rowHeight + (rows - 1) * spacing : 0;
        panel->setSizeDelta({panel->sizeDelta().x, height});
    }
}

std::vector<FilterIconItem*> FilterIcon::Items() const {
    std::vector<FilterIconItem*> out;
    if (eng::Object* content = gContent.get())
        for (eng::Object* child : content->children())
            if (auto* item = child->getComponent<FilterIconItem>()) out.push_back(item);
    return out;
}

FilterIconItem* FilterIcon::CreateNewItem() {
    eng::Object* content = gContent.get();
    if (!content) return nullptr;
    FilterIconItem* item = nullptr;
    for (eng::Object* child : content->children())
        if (!child->activeSelf()) {
            item = child->getComponent<FilterIconItem>();
            if (item) break;
        }
    if (!item) {
        auto made = eng::instantiate(world(), Platform::Registry(), Platform::Resources(), pfItem, content);
        if (!made) {
            eng::logError("filters: ", made.error().message);
            return nullptr;
        }
        item = made.value()->getComponent<FilterIconItem>();
        if (!item) {
            eng::logError("filters: the toggle template ", pfItem, " has no FilterIconItem");
            return nullptr;
        }
        const eng::Handle<FilterIcon> self(this);
        const eng::Handle<FilterIconItem> bound(item);
        // Attached only to a newly made toggle; a reused one still has its listener, and a second
        // would flip it twice per click.
        if (eng::ui::Button* b = item->btnItem.get())
            b->onClick().addListener([self, bound] {
                if (FilterIcon* f = self.get()) f->OnClickedItem(bound.get());
            });
    }
    // Moving it last keeps the visible toggles in filter order, which Layout relies on, even when
    // a pooled one is reused.
    item->object().setSiblingIndex(static_cast<int>(content->children().size()) - 1);
    item->object().setActive(true);
    return item;
}

void FilterIcon::OnClickedItem(FilterIconItem* v) {
    if (!v) return;
    AudioManager::Instance()->PlaySound(SoundGame::Sound_Button);
    v->SetSelect(!v->IsSelected());
    // Switching on appends, so with 0, 1, 2 on, turning 0 off and on again gives 1, 2, 0.
    const auto at = std::find(selectedItems.begin(), selectedItems.end(), v->Id());
    if (v->IsSelected() && at == selectedItems.end())
        selectedItems.push_back(v->Id());
    else if (!v->IsSelected() && at != selectedItems.end())
        selectedItems.erase(at);
    if (OnChangeValue) OnChangeValue();
}

void FilterIcon::Clear() {
    HideAllItem();
    selectedItems.clear();
}

void FilterIcon::HideAllItem() {
    if (eng::Object* content = gContent.get())
        for (eng::Object* child : content->children()) child->setActive(false);
}

}  // namespace decider
