#include <cmath>

#include "ui_test_support.h"

namespace {

using namespace ui_test;
using eng::Vec2;

class RowCell : public ListCell {
public:
    Text* label = nullptr;
    Button* button = nullptr;
};

// A delegate of `count` rows of 100 units, each a button with a label "Row <index>".
class Rows : public ListViewDelegate {
public:
    explicit Rows(eng::World& world, int count) : world_(world), count_(count) {}
    int numberOfCells(ListView&) override { return count_; }
    float cellSize(ListView&, int) override { return 100; }
    ListCell* cellView(ListView& list, int dataIndex, int) override {
        auto* cell = list.dequeueCell<RowCell>("row", [&](eng::Object& content) {
            RectTransform& rt = createElement(world_, "Cell " + std::to_string(made++), &content);
            auto* c = rt.object().addComponent<RowCell>();
            rt.object().addComponent<Image>()->setColor({0.9f, 0.9f, 0.9f, 1});
            c->button = rt.object().addComponent<Button>();
            c->button->onClick().addListener([this, c] { clicked.push_back(c->dataIndex()); });
            RectTransform& lr = createElement(world_, "Label", &rt.object());
            stretchToParent(lr);
            c->label = lr.object().addComponent<Text>();
            return c;
        });
        cell->label->setText("Row " + std::to_string(dataIndex));
        ++fills;
        return cell;
    }
    int made = 0;
    int fills = 0;
    std::vector<int> clicked;

private:
    eng::World& world_;
    int count_;
};

class ListViewTest : public UiFixture {
protected:
    void build(int rows, float spacing = 0) {
        delegate = std::make_unique<Rows>(world, rows);
        // An 800 x 1000 list centred on the screen: top edge at y 1460.
        Image* bg = image("List", {540, 960}, {800, 1000}, {1, 1, 1, 1});
        bg->object().addComponent<RectMask>();
        auto* scroll = bg->object().addComponent<ScrollView>();
        RectTransform& content = createElement(world, "Content", &bg->object());
        scroll->setContent(&content);
        list = bg->object().addComponent<ListView>();
        list->setSpacing(spacing);
        list->setDelegate(delegate.get());
        list->reloadData();
    }

    // Every cell in view is there once, shows its own row and sits where that row goes.
    void expectCellsMatchTheView(const std::string& when) {
        const auto cells = list->activeCells();
        ASSERT_FALSE(cells.empty()) << when;
        EXPECT_LE(static_cast<int>(cells.size()), 11) << when;  // 10 rows fit; 11 when between
        EXPECT_LE(list->createdCellCount(), 12) << when;
        const float top = 1460 + list->scrollPosition();
        for (ListCell* c : cells) {
            auto* row = dynamic_cast<RowCell*>(c);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->label->text(), "Row " + std::to_string(c->dataIndex())) << when;
            const Rect r = RectTransform::of(c->object())->worldRect();
            EXPECT_NEAR(r.max().y, top - list->cellStart(c->dataIndex()), 0.01f) << when;
            EXPECT_LT(r.min.y, 1460) << when;  // it is in view
            EXPECT_GT(r.max().y, 460) << when;
        }
    }

    std::unique_ptr<Rows> delegate;
    ListView* list = nullptr;
};

TEST_F(ListViewTest, TenThousandRowsKeepOnlyTheVisibleOnesAliveFromEndToEnd) {
    build(10000);
    EXPECT_EQ(list->numberOfCells(), 10000);
    EXPECT_NEAR(list->scrollSize(), 10000 * 100 - 1000, 0.01f);
    expectCellsMatchTheView("at the start");
    EXPECT_EQ(list->cellAt(0)->dataIndex(), 0);
    // Down in uneven steps, so cells are caught between rows.
    for (float p = 0; p < list->scrollSize(); p += 2437.5f) {
        list->setScrollPosition(p);
        expectCellsMatchTheView("at " + std::to_string(p));
    }
    list->setScrollPosition(list->scrollSize());
    expectCellsMatchTheView("at the end");
    EXPECT_NE(list->cellAt(9999), nullptr);
    EXPECT_EQ(list->cellAt(0), nullptr);
    // Recycled rows were filled afresh each time they came back.
    EXPECT_GT(delegate->fills, 1000);
    EXPECT_LE(delegate->made, 12);

    // Back up by dragging, frame by frame.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(driver->drag("List", {0, -600}, 6, 1).ok());
        ticks(3);
        expectCellsMatchTheView("dragging back");
    }
    // Reloading returns to the start.
    list->reloadData();
    EXPECT_EQ(list->scrollPosition(), 0);
    expectCellsMatchTheView("after reload");
}

TEST_F(ListViewTest, ADragOnARowScrollsTheListAndDoesNotClickIt) {
    build(50);
    const std::string row = list->cellAt(3)->object().path();
    ASSERT_TRUE(driver->click(row).ok());
    EXPECT_EQ(delegate->clicked, (std::vector<int>{3}));
    ASSERT_TRUE(driver->drag(row, {0, 400}).ok());
    EXPECT_GT(list->scrollPosition(), 300);
    EXPECT_EQ(delegate->clicked, (std::vector<int>{3}));
    expectCellsMatchTheView("after the drag");
    // The row's pressed look went away when the list took the drag.
    driver->input().press(driver->screenPointOf(list->cellAt(6)->object()));
    auto* pressed = dynamic_cast<RowCell*>(list->cellAt(6));
    EXPECT_EQ(pressed->button->currentState(), Selectable::State::Pressed);
    driver->input().moveTo(driver->screenPointOf(list->cellAt(6)->object()) + Vec2{0, -80});
    EXPECT_EQ(pressed->button->currentState(), Selectable::State::Normal);
    driver->input().release();
}

// An element that takes drags itself can hand them to the list, as the game's pass-through
// on list items does; one that keeps them stops the list.
TEST_F(ListViewTest, AnElementTakingDragsCanPassThemToTheListAbove) {
    build(50);
    ListCell* cell = list->cellAt(2);
    auto* trigger = cell->object().addComponent<EventTrigger>();
    bool pass = true;
    int seen = 0;
    for (auto type :
         {eng::PointerEventType::BeginDrag, eng::PointerEventType::Drag, eng::PointerEventType::EndDrag})
        trigger->addListener(type, [&, type, c = &cell->object()](const PointerEventData& e) {
            ++seen;
            if (!pass) return;
            ScrollView* above = ScrollView::above(*c);
            ASSERT_EQ(above, list->scrollView());
            if (type == eng::PointerEventType::BeginDrag)
                above->beginDrag(e);
            else if (type == eng::PointerEventType::Drag)
                above->drag(e);
            else
                above->endDrag(e);
        });
    const std::string path = cell->object().path();
    ASSERT_TRUE(driver->drag(path, {0, 300}).ok());
    EXPECT_GT(seen, 3);
    EXPECT_GT(list->scrollPosition(), 200);
    list->setScrollPosition(0);
    list->scrollView()->stopMovement();
    pass = false;
    ASSERT_TRUE(driver->drag(path, {0, 300}).ok());
    EXPECT_EQ(list->scrollPosition(), 0);
}

TEST_F(ListViewTest, NormalizedPositionsRunFromTheBottomToTheTop) {
    build(20);  // 2000 units of rows in a 1000-unit view
    ScrollView* view = list->scrollView();
    std::vector<float> reported;
    view->onValueChanged().addListener([&](Vec2 p) { reported.push_back(p.y); });
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1, 1e-5);
    view->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(list->scrollPosition(), 1000, 1e-3);
    view->setVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(list->scrollPosition(), 750, 1e-3);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_NEAR(reported[1], 0.25f, 1e-5);
    expectCellsMatchTheView("at a quarter");
}

TEST_F(ListViewTest, JumpsBringARowToTheStartAtOnceOrOverTime) {
    build(200, 10);
    int done = 0;
    list->jumpToDataIndex(50, 0, 0, true, eng::Ease::OutQuad, 0, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(list->scrollPosition(), 50 * 110, 0.01f);
    expectCellsMatchTheView("after the jump");
    // Near the end the jump stops where the last row meets the bottom.
    list->jumpToDataIndex(199);
    EXPECT_NEAR(list->scrollPosition(), list->scrollSize(), 0.01f);
    // The middle of row 20 to the middle of the view, over half a second.
    list->jumpToDataIndex(20, 0.5f, 0.5f, false, eng::Ease::Linear, 0.5f, [&] { ++done; });
    ticks(15);
    EXPECT_TRUE(list->isJumping());
    EXPECT_EQ(done, 1);
    ticks(16);
    EXPECT_FALSE(list->isJumping());
    EXPECT_EQ(done, 2);
    EXPECT_NEAR(list->scrollPosition(), 20 * 110 + 50 - 500, 0.01f);
}

TEST_F(ListViewTest, PulledPastItsStartItSpringsBackAndAFlingGlides) {
    build(100);
    driver->input().press({540, 960});
    for (int i = 1; i <= 10; ++i) {
        driver->input().moveTo({540, 960.0f + 30.0f * static_cast<float>(i)});
        world.tick();
    }
    EXPECT_LT(list->scrollPosition(), -50);   // pulled down past the top
    EXPECT_GT(list->scrollPosition(), -300);  // with resistance: the pointer went 300
    driver->input().release();
    ticks(60);
    EXPECT_NEAR(list->scrollPosition(), 0, 1e-3);
    EXPECT_EQ(list->scrollView()->velocity(), (Vec2{0, 0}));

    // A quick upward flick keeps going after the release, then slows to a stop.
    driver->input().press({540, 1200});
    for (int i = 1; i <= 5; ++i) {
        driver->input().moveTo({540, 1200.0f - 60.0f * static_cast<float>(i)});
        world.tick();
    }
    driver->input().release();
    const float released = list->scrollPosition();
    ticks(10);
    const float gliding = list->scrollPosition();
    EXPECT_GT(gliding, released + 100);
    ticks(600);
    EXPECT_EQ(list->scrollView()->velocity(), (Vec2{0, 0}));
    expectCellsMatchTheView("after the glide");
    // The wheel steps it too.
    const float before = list->scrollPosition();
    ASSERT_TRUE(driver->scroll("List", {0, -2}).ok());
    EXPECT_NEAR(list->scrollPosition(), before + 2 * ScrollView::kWheelStep, 0.01f);
}

}  // namespace
