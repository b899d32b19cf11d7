// The filter panel of the participant editor: one toggle per filter of the chosen catalogue,
// all on at first; the grid shows the union of the filters that are on, in the order in which
// they were turned on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/DataModel.h"

namespace decider {

class FilterIconItem : public eng::Component {
public:
    const char* typeName() const override { return "FilterIconItem"; }

    // Editor-set.
    eng::Handle<eng::Object> gSelect;
    eng::Handle<eng::Object> gDeselect;
    eng::Handle<eng::ui::Text> tmpName;
    eng::Handle<eng::ui::Button> btnItem;

    // Turns on, keeps the filter's index and shows its name.
    void SetData(int v, const std::string& n);
    void SetSelect(bool select);
    void Clear() {}

    bool IsSelected() const { return isSelected; }
    int Id() const { return id; }

private:
    bool isSelected = false;
    int id = -1;
};

class FilterIcon : public eng::Component {
public:
    const char* typeName() const override { return "FilterIcon"; }

    // Editor-set: the toggle's template and where toggles go.
    std::string pfItem;
    eng::Handle<eng::Object> gContent;
    // Toggles are laid out in `columns` columns from the content's top left; the panel grows
    // to hold them.
    int columns = 2;
    float spacing = 16;
    float padding = 32;

    // Raised after every toggle click.
    std::function<void()> OnChangeValue;

    void InitData(const std::vector<FilterItemModel>& v);
    void OnClickedItem(FilterIconItem* v);
    void Clear();
    void HideAllItem();

    const std::vector<int>& SelectedItems() const { return selectedItems; }
    const std::vector<FilterItemModel>& Data() const { return data; }
    // The toggles made so far, shown or not, in container order.
    std::vector<FilterIconItem*> Items() const;

private:
    FilterIconItem* CreateNewItem();
    void Layout();

    std::vector<FilterItemModel> data;
    std::vector<int> selectedItems;
};

}  // namespace decider
