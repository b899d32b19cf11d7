// The catalogue title list of the participant editor: one recycled cell per catalogue.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/data/DataModel.h"

namespace decider {

// One title cell. It keeps its own catalogue reference, so the click handler can pass the view
// itself and needs no list index.
class ParticipantAddTitleItemView : public eng::ui::ListCell {
public:
    const char* typeName() const override { return "ParticipantAddTitleItemView"; }

    // Editor-set.
    eng::Handle<eng::ui::Text> tmpName;
    // Optional, like the other handles: SetHighlight still records the flag when no object is set.
    eng::Handle<eng::Object> gHighlight;
    eng::Handle<eng::ui::Button> btnSelect;

    // Shows the catalogue's name, unhighlighted.
    void SetData(const CatalogueRef& v);
    void SetHighlight(bool on);

    const CatalogueRef& Data() const { return data; }
    bool IsHighlighted() const { return isHighlighted; }

protected:
    void onCreate() override;

private:
    // May be empty; the label then shows no text.
    CatalogueRef data;
    bool isHighlighted = false;
};

// Owns the catalogues and serves them as the list view's delegate. Data index i is element i of
// _data, so the order given to LoadData is the order shown.
class ParticipantAddTitleListController : public eng::Component, public eng::ui::ListViewDelegate {
public:
    const char* typeName() const override { return "ParticipantAddTitleListController"; }

    // Editor-set.
    eng::Handle<eng::ui::ListView> masterScroller;
    std::string cellTemplate;
    // Returned by cellSize for each index, so the cells all have the same size.
    float _size = 250;

    // Replaces the whole list; nothing is merged with the earlier entries.
    void LoadData(std::vector<CatalogueRef> list);
    void Clear();
    void JumpToIndex(int idx, std::function<void()> OnComplete);
    // The cells in view, in their order under the list's content.
    std::vector<ParticipantAddTitleItemView*> ActiveCells() const;
    // Refers to the live vector, so its contents change with the next LoadData or Clear.
    const std::vector<CatalogueRef>& Data() const { return _data; }

    int numberOfCells(eng::ui::ListView& list) override;
    float cellSize(eng::ui::ListView& list, int dataIndex) override;
    eng::ui::ListCell* cellView(eng::ui::ListView& list, int dataIndex, int cellIndex) override;

protected:
    void onCreate() override;
    void onStart() override;

private:
    void Attach();
    std::vector<CatalogueRef> _data;
};

}  // namespace decider
