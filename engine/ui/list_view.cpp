/*
 * Keeps a long list cheap by holding cells only for the indexes in view. reloadData copies the
 * delegate's sizes into sizes_, layoutContent turns them into running starts_ and sizes the
 * content, and refresh searches those arrays for the visible range, recycling cells outside it and
 * asking the delegate for missing ones. Scroll view events, setScrollPosition and the ticks of a
 * jump lead to refresh. New spacing or padding moves the cell starts only when layoutContent next
 * runs, on creation, reloadData or clearAll.
 */
#include "engine/ui/list_view.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng::ui {

void ListView::setDelegate(ListViewDelegate* delegate) {
    delegate_ = delegate;
    // The handle can tell when a component delegate is destroyed, which the raw pointer cannot. A
    // delegate that is no component must outlive its use here or be replaced first.
    auto* component = dynamic_cast<Component*>(delegate);
    delegateIsComponent_ = component != nullptr;
    delegateOwner_ = component;
}

ListViewDelegate* ListView::delegate() const {
    // An empty handle alone is ambiguous: it also belongs to a delegate that never was a
    // component, so the flag decides.
    if (delegateIsComponent_ && !delegateOwner_.get()) return nullptr;
    return delegate_;
}

void ListView::onCreate() {
    scroll_ = object().getComponent<ScrollView>();
    if (!scroll_.get()) scroll_ = object().addComponent<ScrollView>();
    // The listener captures this, so onDestroy has to remove it by the id kept here.
    listener_ = scroll_->onValueChanged().addListener([this](Vec2) { refresh(); });
    layoutContent();
}

void ListView::onDestroy() {
    if (ScrollView* s = scroll_.get()) s->onValueChanged().removeListener(listener_);
}

float ListView::cellStart(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= numberOfCells()) return 0;
    return starts_[static_cast<std::size_t>(dataIndex)];
}

float ListView::viewportSize() const {
    ScrollView* s = scroll_.get();
    RectTransform* v = s ? s->viewport() : nullptr;
    if (!v) return 0;
    const Vec2 size = v->size();
    return vertical() ? size.y : size.x;
}

float ListView::scrollSize() const {
    ScrollView* s = scroll_.get();
    RectTransform* c = s ? s->content() : nullptr;
    if (!c) return 0;
    const Vec2 size = c->size();
    return std::max(0.0f, (vertical() ? size.y : size.x) - viewportSize());
}

float ListView::scrollPosition() const {
    ScrollView* s = scroll_.get();
    if (!s || !s->content()) return 0;
    const Vec2 p = s->contentPosition();
    // Horizontal content moves towards negative x as the list advances, so content at x = -300
    // reads as position 300.
    return vertical() ? p.y : -p.x;
}

void ListView::setScrollPosition(float position) {
    ScrollView* s = scroll_.get();
    if (!s || !s->content()) return;
    const Vec2 p = s->contentPosition();
    s->setContentPosition(vertical() ? Vec2{p.x, position} : Vec2{-position, p.y});
    // Called directly, so the cells are up to date on return without relying on the scroll view's
    // event.
    refresh();
}

void ListView::layoutContent() {
    ScrollView* s = scroll_.get();
    RectTransform* content = s ? s->content() : nullptr;
    if (!s) return;
    s->setVertical(vertical());
    s->setHorizontal(!vertical());
    const std::size_t n = sizes_.size();
    starts_.resize(n);
    // With start padding 10, sizes 100 and 50, spacing 5 and end padding 20, the starts are 10 and
    // 115 and the total is 185; no spacing follows the last cell.
    float at = paddingStart_;
    for (std::size_t i = 0; i < n; ++i) {
        starts_[i] = at;
        at += sizes_[i] + (i + 1 < n ? spacing_ : 0);
    }
    const float total = at + paddingEnd_;
    if (!content) return;
    if (vertical()) {
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        content->setSizeDelta({0, total});
    } else {
        content->setAnchors({0, 0}, {0, 1});
        content->setPivot({0, 0.5f});
        content->setSizeDelta({total, 0});
    }
}

ListCell* ListView::dequeueCell(const std::string& reuseKey, const CellFactory& make) {
    auto& spare = pool_[reuseKey];
    // The cell put aside last is reused first. Handles of cells destroyed meanwhile are popped and
    // skipped.
    while (!spare.empty()) {
        Handle<ListCell> h = spare.back();
        spare.pop_back();
        if (ListCell* c = h.get()) {
            c->object().setActive(true);
            return c;
        }
    }
    ScrollView* s = scroll_.get();
    RectTransform* content = s ? s->content() : nullptr;
    if (!content || !make) return nullptr;
    ListCell* c = make(content->object());
    if (!c) return nullptr;
    if (c->object().parent() != &content->object()) c->object().setParent(&content->object(), false);
    // recycle files the cell under this key, so it has to match the pool it will be looked up in.
    c->reuseKey_ = reuseKey;
    ++created_;
    c->object().setActive(true);
    return c;
}

// Erases from active_, so callers collect their cells before recycling instead of calling this
// while iterating the map. During onRecycled the cell is still active and keeps its old data
// index.
void ListView::recycle(ListCell& cell) {
    active_.erase(cell.dataIndex_);
    cell.onRecycled();
    cell.object().setActive(false);
    pool_[cell.reuseKey_].push_back(&cell);
}

void ListView::place(ListCell& cell, int dataIndex) {
    const auto i = static_cast<std::size_t>(dataIndex);
    RectTransform* rt = RectTransform::of(cell.object());
    if (!rt) rt = cell.object().addComponent<RectTransform>();
    ScrollView* s = scroll_.get();
    if (RectTransform* content = s ? s->content() : nullptr;
        content && cell.object().parent() != &content->object())
        cell.object().setParent(&content->object(), false);
    if (vertical()) {
        rt->setAnchors({0, 1}, {1, 1});
        rt->setPivot({0.5f, 1});
        rt->setSizeDelta({0, sizes_[i]});
        // The y axis points up, so a cell starting at 115 sits at -115 below the content's top.
        rt->setAnchoredPosition({0, -starts_[i]});
    } else {
        rt->setAnchors({0, 0}, {0, 1});
        rt->setPivot({0, 0.5f});
        rt->setSizeDelta({sizes_[i], 0});
        rt->setAnchoredPosition({starts_[i], 0});
    }
    cell.dataIndex_ = dataIndex;
    cell.cellIndex_ = dataIndex;
    if (!cell.object().activeSelf()) cell.object().setActive(true);
}

void ListView::refresh() {
    // A delegate that scrolls the list from cellView comes back here; the nested call is dropped
    // so that it cannot change active_ under the running one.
    if (refreshing_) return;
    refreshing_ = true;
    ListViewDelegate* d = delegate();
    const int n = numberOfCells();
    // This empty range makes every active cell count as leaving when there is no delegate or no
    // data.
    int first = 0, last = -1;
    if (d && n > 0) {
        const float lo = scrollPosition(), hi = lo + viewportSize();
        // First cell ending after the view's start, last one starting before its end.
        std::size_t a = 0, b = starts_.size();
        // Both searches need starts and ends that do not decrease with the index. Given starts 10
        // and 115 and sizes 100 and 50, a view from 110 to 115 lies in the gap: first is 1, last
        // is 0, and no cell is shown.
        while (a < b) {
            const std::size_t mid = (a + b) / 2;
            if (starts_[mid] + sizes_[mid] <= lo)
                a = mid + 1;
            else
                b = mid;
        }
        first = static_cast<int>(a);
        b = starts_.size();
        while (a < b) {
            const std::size_t mid = (a + b) / 2;
            if (starts_[mid] < hi)
                a = mid + 1;
            else
                b = mid;
        }
        last = static_cast<int>(a) - 1;
    }
    // Put aside what left the view before asking for new cells, so the new ones reuse them.
    std::vector<ListCell*> leaving;
    for (auto& [index, h] : active_)
        if (ListCell* c = h.get(); c && (index < first || index > last)) leaving.push_back(c);
    // Entries whose cell was destroyed elsewhere go, so the loop below asks for those indexes
    // again.
    std::erase_if(active_, [](const auto& entry) { return !entry.second.get(); });
    for (ListCell* c : leaving) recycle(*c);
    for (int i = first; i <= last && d; ++i) {
        // Cells already in view are neither refilled nor moved, which is why refreshActiveCells
        // recycles them first.
        if (active_.count(i)) continue;
        ListCell* c = d->cellView(*this, i, i);
        // A gap is not recorded, so the delegate is asked again at each refresh while the index
        // stays in range.
        if (!c) continue;
        place(*c, i);
        active_[i] = c;
    }
    refreshing_ = false;
}

// Ends a running jump without calling its onComplete. Layout must precede the scroll because
// scrollSize reads the new content length: content 1000 in a view of 400 with factor 0.5 lands at
// 300.
void ListView::reloadData(float scrollPositionFactor) {
    jumping_ = false;
    std::vector<ListCell*> all;
    for (auto& [index, h] : active_)
        if (ListCell* c = h.get()) all.push_back(c);
    for (ListCell* c : all) recycle(*c);
    active_.clear();
    sizes_.clear();
    if (ListViewDelegate* d = delegate()) {
        const int n = std::max(0, d->numberOfCells(*this));
        sizes_.reserve(static_cast<std::size_t>(n));
        // Negative sizes become zero, so a cell never ends before it starts.
        for (int i = 0; i < n; ++i) sizes_.push_back(std::max(0.0f, d->cellSize(*this, i)));
    }
    layoutContent();
    if (ScrollView* s = scroll_.get()) s->stopMovement();
    setScrollPosition(std::clamp(scrollPositionFactor, 0.0f, 1.0f) * scrollSize());
}

void ListView::clearAll() {
    jumping_ = false;
    std::vector<ListCell*> all;
    for (auto& [index, h] : active_)
        if (ListCell* c = h.get()) all.push_back(c);
    for (ListCell* c : all) recycle(*c);
    active_.clear();
    sizes_.clear();
    layoutContent();
    setScrollPosition(0);
}

// Sizes are not asked for again and the scroll position stays; a changed cell length needs
// reloadData.
void ListView::refreshActiveCells() {
    std::vector<ListCell*> all;
    for (auto& [index, h] : active_)
        if (ListCell* c = h.get()) all.push_back(c);
    for (ListCell* c : all) recycle(*c);
    active_.clear();
    refresh();
}

std::vector<ListCell*> ListView::activeCells() const {
    std::vector<ListCell*> out;
    // The map is ordered, so the cells come out by ascending data index.
    for (const auto& [index, h] : active_)
        if (ListCell* c = h.get()) out.push_back(c);
    return out;
}

ListCell* ListView::cellAt(int dataIndex) const {
    auto it = active_.find(dataIndex);
    return it == active_.end() ? nullptr : it->second.get();
}

void ListView::jumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                               Ease ease, float duration, std::function<void()> onComplete) {
    jumping_ = false;
    if (sizes_.empty()) {
        if (onComplete) onComplete();
        return;
    }
    const auto i = static_cast<std::size_t>(std::clamp(dataIndex, 0, numberOfCells() - 1));
    const float cellLength = sizes_[i] + (useSpacing ? spacing_ : 0);
    // A cell at 300 of length 100 with spacing 20, both offsets 0.5 and a view of 400 gives 300 +
    // 60 - 200 = 160.
    const float target = std::clamp(starts_[i] + cellOffset * cellLength - scrollerOffset * viewportSize(),
                                    0.0f, scrollSize());
    if (ScrollView* s = scroll_.get()) s->stopMovement();
    if (duration <= 0) {
        setScrollPosition(target);
        if (onComplete) onComplete();
        return;
    }
    jumping_ = true;
    jumpFrom_ = scrollPosition();
    jumpTo_ = target;
    jumpTime_ = 0;
    jumpDuration_ = duration;
    jumpEase_ = ease;
    jumpDone_ = std::move(onComplete);
}

void ListView::onTick(float) {
    if (!jumping_) return;
    jumpTime_ += world().clock().unscaledDeltaTime();
    const float t = std::min(1.0f, jumpTime_ / jumpDuration_);
    // Stopped on every tick so the scroll view's own gliding does not compete with the jump.
    if (ScrollView* s = scroll_.get()) s->stopMovement();
    setScrollPosition(lerp(jumpFrom_, jumpTo_, ease(jumpEase_, t)));
    if (t >= 1) {
        jumping_ = false;
        // The callback is moved out and the jump closed before the call, because it may start
        // another jump that sets these fields.
        auto done = std::move(jumpDone_);
        jumpDone_ = nullptr;
        if (done) done();
    }
}

}  // namespace eng::ui
