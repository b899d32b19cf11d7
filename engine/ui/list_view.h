// ListView: a recycling list on a ScrollView. A delegate says how many cells there are, how
// long each is along the scroll direction and gives a filled cell view for a data index; the
// list keeps only the cells in view. A cell scrolled out of view is deactivated and put aside
// under its reuse key; the delegate takes it back with dequeueCell and fills it afresh for
// its new index, so a cell must be filled completely every time (nothing is kept per index).
//
//   class Titles : public eng::Component, public eng::ui::ListViewDelegate {
//       int numberOfCells(ListView&) override { return int(data.size()); }
//       float cellSize(ListView&, int) override { return 250; }
//       ListCell* cellView(ListView& list, int index, int) override {
//           auto* cell = list.dequeueCell<TitleCell>("title", makeTitleCell);
//           cell->setData(data[index]);
//           return cell;
//       }
//   };
//
// The list lays its content out itself: along a vertical list the content is anchored to the
// viewport's top and stretches across it, cells are placed from the top down; a horizontal
// list runs from the left. The scroll position is the distance (reference units) from the
// start of the content to the start of the view.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/ease.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_registry.h"

namespace eng::ui {

class ListView;

// Base of cell views: the game derives its cells from it.
class ListCell : public Component {
public:
    int dataIndex() const { return dataIndex_; }
    int cellIndex() const { return cellIndex_; }
    const std::string& reuseKey() const { return reuseKey_; }

protected:
    // The cell left the view and was put aside.
    virtual void onRecycled() {}

private:
    friend class ListView;
    int dataIndex_ = -1;
    int cellIndex_ = -1;
    std::string reuseKey_;
};

class ListViewDelegate {
public:
    virtual ~ListViewDelegate() = default;
    virtual int numberOfCells(ListView& list) = 0;
    // Along the scroll direction, reference units.
    virtual float cellSize(ListView& list, int dataIndex) = 0;
    // A cell filled for `dataIndex` (take it from dequeueCell); null leaves a gap.
    virtual ListCell* cellView(ListView& list, int dataIndex, int cellIndex) = 0;
};

enum class ListDirection { Vertical, Horizontal };

class ListView : public Component {
public:
    const char* typeName() const override { return "ListView"; }

    ScrollView* scrollView() const { return scroll_.get(); }
    // A delegate that is a component is dropped when it is destroyed.
    void setDelegate(ListViewDelegate* delegate);
    ListViewDelegate* delegate() const;

    ListDirection direction() const { return direction_; }
    void setDirection(ListDirection d) { direction_ = d; }
    float spacing() const { return spacing_; }
    void setSpacing(float s) { spacing_ = s; }
    // Space before the first and after the last cell.
    float paddingStart() const { return paddingStart_; }
    float paddingEnd() const { return paddingEnd_; }
    void setPadding(float start, float end) { paddingStart_ = start, paddingEnd_ = end; }

    // A cell put aside under `reuseKey`, or a new one made by `make` under the content (made
    // cells are moved under it if `make` put them elsewhere). Active on return.
    using CellFactory = std::function<ListCell*(Object& content)>;
    ListCell* dequeueCell(const std::string& reuseKey, const CellFactory& make);
    template <class T, class Make>
    T* dequeueCell(const std::string& reuseKey, Make&& make) {
        return dynamic_cast<T*>(
            dequeueCell(reuseKey, CellFactory([&](Object& content) -> ListCell* { return make(content); })));
    }

    // Asks the delegate again for everything and goes back to the start (or to the given
    // fraction of the scrollable length).
    void reloadData(float scrollPositionFactor = 0);
    // Puts every cell in view aside and forgets the data; the cells made stay for reuse.
    void clearAll();
    // Fills the cells in view again for their indexes.
    void refreshActiveCells();

    int numberOfCells() const { return static_cast<int>(sizes_.size()); }
    float scrollPosition() const;
    void setScrollPosition(float position);
    // The largest scroll position (0 when everything fits).
    float scrollSize() const;
    float viewportSize() const;
    // Where a cell starts, from the content's start.
    float cellStart(int dataIndex) const;

    // Brings a data index to the view: the cell's point at `cellOffset` (0 its start, 1 its
    // end, counted with the spacing after it when useSpacing) goes to the view's point at
    // `scrollerOffset` (0 the start, 1 the end), clamped to the scrollable range. Over
    // `duration` seconds with `ease` (unscaled time), or at once for 0; then `onComplete`.
    void jumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0,
                         bool useSpacing = true, Ease ease = Ease::OutQuad, float duration = 0,
                         std::function<void()> onComplete = {});
    bool isJumping() const { return jumping_; }

    // The cells in view, by data index.
    std::vector<ListCell*> activeCells() const;
    ListCell* cellAt(int dataIndex) const;
    // Every cell ever made (in view or put aside).
    int createdCellCount() const { return created_; }

protected:
    void onCreate() override;
    void onTick(float dt) override;
    void onDestroy() override;

private:
    friend void registerUiComponents(ComponentRegistry&);
    void layoutContent();
    void refresh();
    void recycle(ListCell& cell);
    void place(ListCell& cell, int dataIndex);
    bool vertical() const { return direction_ == ListDirection::Vertical; }

    Handle<ScrollView> scroll_;
    ListViewDelegate* delegate_ = nullptr;
    Handle<Component> delegateOwner_;  // set when the delegate is a component
    bool delegateIsComponent_ = false;
    ListDirection direction_ = ListDirection::Vertical;
    float spacing_ = 0;
    float paddingStart_ = 0;
    float paddingEnd_ = 0;

    std::vector<float> sizes_;
    std::vector<float> starts_;
    std::map<int, Handle<ListCell>> active_;
    std::map<std::string, std::vector<Handle<ListCell>>> pool_;
    int created_ = 0;
    int listener_ = 0;
    bool refreshing_ = false;

    bool jumping_ = false;
    float jumpFrom_ = 0, jumpTo_ = 0, jumpTime_ = 0, jumpDuration_ = 0;
    Ease jumpEase_ = Ease::OutQuad;
    std::function<void()> jumpDone_;
};

}  // namespace eng::ui
