// The icon grid of the participant editor: the chosen catalogue's entries in rows of five, one
// recycled cell per row. A slot's selection mark and remove button are derived afresh from
// the editor's state whenever it is filled, so recycled rows never show a stale mark.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "game/data/DataModel.h"
#include "game/ui/participants/IconsAtSize.h"

namespace decider {

inline constexpr int kIconsPerRow = 5;

struct ParticipantAddDetailRowItemModel {
    std::vector<ItemRef> Items;  // one to five entries
};

// Cuts `items`, in order, into rows of five; the last row holds the rest.
std::vector<ParticipantAddDetailRowItemModel> MakeRows(const std::vector<ItemRef>& items);

class ParticipantAddDetailListController;

class ParticipantAddDetailItemView : public eng::Component {
public:
    const char* typeName() const override { return "ParticipantAddDetailItemView"; }

    // Editor-set.
    eng::Handle<eng::Object> gSelect;
    eng::Handle<eng::ui::Image> imgIcon;
    eng::Handle<eng::ui::Button> btnSelect;
    eng::Handle<eng::ui::Button> btnRemove;
    float defaultSize = 0;

    // With `grid`, the icon is drawn from a copy at the size it is shown once there is one.
    void SetData(const ItemRef& v, ParticipantAddDetailListController* grid = nullptr);
    void SetSelect(bool on);

    const ItemRef& Data() const { return data; }
    bool IsSelected() const { return isSelected; }

protected:
    void onCreate() override;

private:
    ItemRef data;
    bool isSelected = false;
};

class ParticipantAddDetailRowItemView : public eng::ui::ListCell {
public:
    const char* typeName() const override { return "ParticipantAddDetailRowItemView"; }

    // Editor-set: the slots, left to right (at least five).
    std::vector<eng::Handle<ParticipantAddDetailItemView>> Items;

    void SetData(const ParticipantAddDetailRowItemModel& row);
    void ClearAllSelectItem();

    // Controller-set: where the slots' icons at their shown size come from.
    ParticipantAddDetailListController* grid = nullptr;
    const ParticipantAddDetailRowItemModel& Data() const { return data; }

private:
    ParticipantAddDetailRowItemModel data;
};

class ParticipantAddDetailListController : public eng::Component, public eng::ui::ListViewDelegate {
public:
    const char* typeName() const override { return "ParticipantAddDetailListController"; }

    // Editor-set.
    eng::Handle<eng::ui::ListView> masterScroller;
    std::string cellTemplate;
    float _size = 140;

    void LoadData(std::vector<ParticipantAddDetailRowItemModel> list);
    void Clear();
    void JumpToIndex(int idx);
    std::vector<ParticipantAddDetailRowItemView*> ActiveRows() const;
    // The icons at their shown size, shared by every cell.
    const IconsAtSize& Icons() const { return icons; }
    // The icon to show now for `item` in `slot`: its copy at the shown size, or the entry's
    // own until a later tick has made the copy and put it in (a few each tick, so that
    // opening the grid does not wait for them).
    eng::Sprite IconFor(ParticipantAddDetailItemView& slot, const ItemRef& item, const eng::Sprite& icon);
    // Copies made in a tick for the cells in view (drawn stretched until then); when none is
    // waiting, for the rows next to them, fewer, so that steady scrolling finds them made
    // without a tick that decodes a row at once; while the view rests, for every row.
    static constexpr int kIconsPerTick = 5;
    static constexpr int kIconsAheadPerTick = 2;
    static constexpr int kRowsAhead = 2;
    static constexpr int kStillTicksToRest = 4;
    const std::vector<ParticipantAddDetailRowItemModel>& Data() const { return _data; }

    int numberOfCells(eng::ui::ListView& list) override;
    float cellSize(eng::ui::ListView& list, int dataIndex) override;
    eng::ui::ListCell* cellView(eng::ui::ListView& list, int dataIndex, int cellIndex) override;

protected:
    void onCreate() override;
    void onStart() override;
    void onTick(float dt) override;

private:
    void Attach();
    float CanvasScale() const;
    std::vector<ParticipantAddDetailRowItemModel> _data;
    IconsAtSize icons;
    void MakeIcons();
    float filledAtScale = 0;  // the canvas scale the cells in view were filled for
    struct WantedIcon {
        eng::Handle<ParticipantAddDetailItemView> slot;
        ItemRef item;
        eng::PixelSize size;
    };
    std::vector<WantedIcon> wanted;
    std::optional<float> aheadDoneAt;  // the scroll position whose rows ahead are all made
    bool aheadDoneResting = false;     // ... and all the rows beyond them
    std::optional<float> seenAt;       // the scroll position of the last tick
    int stillTicks = 0;                // ticks it has held
};

}  // namespace decider
