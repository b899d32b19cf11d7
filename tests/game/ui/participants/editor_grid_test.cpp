// The editor's icon grid and filter panel: rows of five, the union of the filters that are
// on, recycled rows that keep the right marks, and the jump to the participant's row.
#include <gtest/gtest.h>

#include <string>

#include "ui/participants/EditorTestApp.h"

namespace decider::testing {
namespace {

// Ids run on from firstId without gaps, so the entry at position i has id firstId + i. Entries(12)
// gives ids 1 to 12, and the expected ids in these tests are worked out from that.
std::vector<ItemRef> Entries(int n, int firstId = 1) {
    std::vector<ItemRef> out;
    for (int i = 0; i < n; ++i) {
        auto e = std::make_shared<ListDefaultItem>();
        e->Id = firstId + i;
        e->Name = "E" + std::to_string(firstId + i);
        out.push_back(e);
    }
    return out;
}

// An absent list and an empty one both come out as an empty vector. A test that must tell them
// apart checks the optional itself, as the union test does.
std::vector<int> Ids(const std::optional<std::vector<ItemRef>>& items) {
    std::vector<int> out;
    if (items)
        for (const auto& e : *items) out.push_back(e->Id);
    return out;
}

TEST(IconGrid, CutsEntriesIntoRowsOfFiveAndHidesTheSpareSlots) {
    const auto rows = MakeRows(Entries(12));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Items.size(), 5u);
    EXPECT_EQ(rows[1].Items.size(), 5u);
    EXPECT_EQ(rows[2].Items.size(), 2u);
    // Twelve entries split as 5 + 5 + 2, so the last one, id 12, lands at index 1 of the third
    // row. This shows that the cut keeps the order.
    EXPECT_EQ(rows[2].Items[1]->Id, 12);
    EXPECT_TRUE(MakeRows({}).empty());

    EditorTestApp t("rows");
    t.Open(0);
    t.editor()->SetDetailList(Entries(12), false);
    t.a.tick();
    auto active = t.editor()->detailListController->ActiveRows();
    ASSERT_EQ(active.size(), 3u);
    // Rows are taken to come from top to bottom, so index 2 is the short row. The size assertion
    // above has to stop the test first if fewer rows came back.
    ParticipantAddDetailRowItemView* last = active[2];
    // A row view has five slots whatever its data holds. With two entries, slots 0 and 1 are on
    // and 2 to 4 must be switched off.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(last->Items[i]->object().activeSelf(), i < 2) << "slot " << i;
    // No frame passes between this call and the check, so the rows must be gone from the data as
    // soon as the call returns.
    t.editor()->SetDetailList(std::vector<ItemRef>{}, false);
    EXPECT_TRUE(t.editor()->detailListController->Data().empty()) << "an empty list clears the grid";
}

TEST(IconGrid, TheUnionFollowsTheOrderFiltersWereTurnedOn) {
    ListDefaultSO c;
    c.Items = Entries(6);
    c.Filters = std::vector<FilterItemModel>(3);
    (*c.Filters)[0].Name = "A";
    (*c.Filters)[0].IndexRange = std::vector<int>{0, 1};
    (*c.Filters)[1].Name = "B";
    (*c.Filters)[1].IndexRange = std::vector<int>{2, 3};
    (*c.Filters)[2].Name = "C";
    (*c.Filters)[2].ItemIDs = std::vector<int>{5, 2};
    // Runs after Items and Filters are filled and before a union is asked for. IndexRange counts
    // positions from 0 while ItemIDs holds ids: {2, 3} yields ids 3 and 4, and {5, 2} yields
    // entries 5 and 2 in that order.
    c.SetData();
    EXPECT_EQ(Ids(NotifyParticipantAdd::GetDetailItem(c, {0, 1, 2})), (std::vector<int>{1, 2, 3, 4, 5, 2}))
        << "an entry of two filters comes once per filter";
    // The argument is the order of switching on, not a set: B gives 3, 4, then C gives 5, 2, then
    // A gives 1, 2. Sorting the indices or dropping the second 2 would break this.
    EXPECT_EQ(Ids(NotifyParticipantAdd::GetDetailItem(c, {1, 2, 0})), (std::vector<int>{3, 4, 5, 2, 1, 2}));
    // These two look at the optional, not at Ids, because the rule is "no list at all": with no
    // filter on, and for a catalogue without filters even when index 0 is asked for.
    EXPECT_FALSE(NotifyParticipantAdd::GetDetailItem(c, {}));
    ListDefaultSO plain;
    plain.Items = Entries(3);
    EXPECT_FALSE(NotifyParticipantAdd::GetDetailItem(plain, {0}));
}

TEST(IconGrid, FilterTogglesNarrowTheFlagsByContinent) {
    EditorTestApp t("filters");
    t.Open(0);
    NotifyParticipantAdd* e = t.editor();
    FilterIcon* panel = e->filterIcon.get();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->object().activeSelf());
    ASSERT_TRUE(t.Tap(e, "Panel/BtnFilter"));
    ASSERT_TRUE(panel->object().activeSelf());
    const auto toggles = panel->Items();
    ASSERT_EQ(toggles.size(), 5u);
    // Every filter starts on, in catalogue order, and the steps below count on that.
    EXPECT_EQ(panel->SelectedItems(), (std::vector<int>{0, 1, 2, 3, 4}));
    // The filters' sizes are added up without removing duplicates, just as the union lists an
    // entry once per filter. Adding 4 before dividing rounds up to whole rows: 12 entries would
    // give 16 / 5 = 3.
    std::size_t all = 0;
    for (const auto& f : *e->CurTitle()->Data()->Filters) all += f.FilterItems()->size();
    EXPECT_EQ(e->detailListController->Data().size(), (all + 4) / 5);

    // Turn "Africa" off and on again: its flags move to the end.
    const std::string africa = "Panel/Filters/Content/" + toggles[0]->object().name();
    // Ties toggle 0 to filter 0. The checks below use the same index for the toggle and for the
    // catalogue's Filters, so a different order would make them compare the wrong continents.
    ASSERT_EQ(toggles[0]->tmpName->text(), "Africa");
    // Earlier taps have played sounds too; clearing them makes the count of one belong to the next
    // tap alone.
    t.a.clearSounds();
    ASSERT_TRUE(t.Tap(e, africa));
    EXPECT_FALSE(toggles[0]->IsSelected());
    EXPECT_EQ(t.a.plays(SoundGame::Sound_Button), 1u);
    ASSERT_TRUE(t.Tap(e, africa));
    // Off takes index 0 out and leaves {1, 2, 3, 4}; on appends it at the end instead of putting
    // it back in its old place.
    EXPECT_EQ(panel->SelectedItems(), (std::vector<int>{1, 2, 3, 4, 0}));
    const auto& rows = e->detailListController->Data();
    const auto& firstAfrica = (*e->CurTitle()->Data()->Filters)[0].FilterItems()->front();
    // Entries are compared by pointer, so the grid must hold the catalogue's own items, not equal
    // copies.
    EXPECT_NE(rows.front().Items.front(), firstAfrica);
    const auto& americas = (*e->CurTitle()->Data()->Filters)[1].FilterItems()->front();
    EXPECT_EQ(rows.front().Items.front(), americas);

    // All five are on again at this point, so one tap each turns them off. A toggle left off above
    // would be switched on here instead.
    for (FilterIconItem* toggle : toggles)
        ASSERT_TRUE(t.Tap(e, "Panel/Filters/Content/" + toggle->object().name()));
    EXPECT_TRUE(panel->SelectedItems().empty());
    EXPECT_TRUE(e->detailListController->Data().empty()) << "every filter off: an empty grid";
}

TEST(IconGrid, RowsAreRecycledAndMarksFollowTheWorkingCopy) {
    EditorTestApp t("recycle");
    t.Open(0);
    NotifyParticipantAdd* e = t.editor();
    eng::ui::ListView* list = e->detailListController->masterScroller.get();
    // 249 flags in fives make 50 rows, far more than fit in view, so the recycling below is really
    // put to work.
    ASSERT_GT(list->numberOfCells(), 40) << "249 flags";
    const int made = list->createdCellCount();
    EXPECT_LT(made, 14) << "only the rows in view exist";
    const int marked = e->CurPar().Id;
    // A frame passes at each stop so that the rows coming into view are bound to their new entries
    // before they are read.
    for (float at = 0; at <= list->scrollSize(); at += 70) {
        list->setScrollPosition(at);
        t.a.tick();
        for (ParticipantAddDetailRowItemView* row : e->detailListController->ActiveRows())
            for (const auto& slot : row->Items)
                if (slot->object().activeSelf()) {
                    // Checked both ways: the chosen flag must carry the mark and every other
                    // visible slot must not. A reused row that kept the mark of its former entry
                    // would fail here.
                    ASSERT_EQ(slot->IsSelected(), slot->Data()->Id == marked);
                }
    }
    // Steps of 70 need not land on the end, so the last position is set outright.
    list->setScrollPosition(list->scrollSize());
    t.a.tick();
    EXPECT_LE(list->createdCellCount(), made + 2) << "scrolling reuses rows";
}

TEST(IconGrid, IconsComeFromSharedCopiesAtTheirShownSizeAndNeverFromAnotherEntry) {
    EditorTestApp t("icons");
    t.Open(0);
    NotifyParticipantAdd* e = t.editor();
    ParticipantAddDetailListController* grid = e->detailListController.get();
    eng::ui::ListView* list = grid->masterScroller.get();
    // A brisk flick, rows arriving faster than their copies are made, then a rest.
    int copied = 0, own = 0;
    // The loop runs one step past the end, which gives exactly one resting pass. With a scroll
    // size of 1000 the stops are 0, 300, 600, 900 and 1200, and only 1200 counts as rest.
    for (float at = 0; at <= list->scrollSize() + 300; at += 300) {
        const bool rest = at > list->scrollSize();
        list->setScrollPosition(std::min(at, list->scrollSize()));
        t.a.tick(rest ? 6 : 1);
        // The flick may still show icons from their own textures, so both counters start afresh
        // here and the totals after the loop speak for the resting view only.
        if (rest) copied = own = 0;
        for (ParticipantAddDetailRowItemView* row : grid->ActiveRows())
            for (const auto& slot : row->Items) {
                if (!slot->object().activeSelf()) continue;
                const eng::Sprite* shown = slot->imgIcon->sprite();
                const SpriteRef& icon = slot->Data()->sprIcon;
                ASSERT_TRUE(shown && icon);
                // Drawing from the entry's own texture is allowed while its copy is not made yet;
                // it is still the right picture.
                if (shown->texture == icon->texture) {
                    ++own;
                    continue;
                }
                // Looks up the copy by this entry's icon and by the size of what is shown. If the
                // slot still drew a former entry's copy, the lookup would give another texture or
                // none.
                const eng::Sprite* copy =
                    grid->Icons().Find(*icon, shown->texture->width(), shown->texture->height());
                ASSERT_TRUE(copy && copy->texture == shown->texture)
                    << slot->Data()->Name << " shows another icon";
                ++copied;
            }
    }
    EXPECT_EQ(own, 0) << "at rest every icon in view is drawn from its copy";
    EXPECT_GT(copied, 20);
    const std::size_t made = grid->Icons().Count();
    EXPECT_LE(made, 249u) << "one copy per flag";
    // The flags at 256 x 256 with four bytes a pixel would take 65,273,856 bytes, so the copies
    // must stay below a third of that, 21,757,952.
    EXPECT_LT(grid->Icons().Bytes(), 249u * 256 * 256 * 4 / 3) << "a fraction of the flags' own pixels";
}

TEST(IconGrid, ARestingGridMakesEveryCopyAheadSoThatScrollingMakesNone) {
    EditorTestApp t("ahead");
    t.Open(0);
    ParticipantAddDetailListController* grid = t.editor()->detailListController.get();
    eng::ui::ListView* list = grid->masterScroller.get();
    std::size_t flags = 0;
    // Copies are shared per icon, so this sum of filled slots can match the final count only as
    // long as no flag is listed twice.
    for (const ParticipantAddDetailRowItemModel& row : grid->Data()) flags += row.Items.size();
    // Resting: a few copies a tick until the whole catalogue is made, then nothing.
    std::size_t before = grid->Icons().Count();
    // The cap of 400 frames turns a grid that stops making copies into a failed count below
    // instead of an endless loop.
    for (int i = 0; i < 400 && grid->Icons().Count() < flags; ++i) {
        t.a.tick();
        const std::size_t now = grid->Icons().Count();
        // The limit holds for each frame on its own, which is why the earlier count is moved on
        // every time round.
        EXPECT_LE(now - before, static_cast<std::size_t>(ParticipantAddDetailListController::kIconsPerTick));
        before = now;
    }
    EXPECT_EQ(grid->Icons().Count(), flags);
    // A scroll from top to bottom, then a move back, finds every copy made.
    for (float at = 0; at <= list->scrollSize(); at += 97) {
        list->setScrollPosition(at);
        t.a.tick();
        // Any copy made late during the scroll would raise the count; the position is printed to
        // show where.
        EXPECT_EQ(grid->Icons().Count(), flags) << at;
    }
}

TEST(IconGrid, OpeningJumpsOnlyWhenTheIconIsInTheFifthRowOrBelow) {
    // Rows count from 0 here: 3 is the fourth row and must not jump, 4 is the fifth and the first
    // that does, and 30 lies deep in the list.
    for (int row : {3, 4, 30}) {
        SCOPED_TRACE(row);
        EditorTestApp t("jump");
        // The participant's flag, by its place in the catalogue's filter union.
        NotifyParticipantAdd* e = t.Open(0);
        const auto items =
            *NotifyParticipantAdd::GetDetailItem(*e->CurTitle()->Data(), e->filterIcon->SelectedItems());
        // The editor is left before the id changes, so that the second opening has to find the row
        // for the new id.
        ASSERT_TRUE(t.Tap(e, "Panel/BtnBack"));
        // Five slots a row and the third slot of it: row 4 gives index 4 * 5 + 2 = 22.
        t.user().Participants[0].Id = items[static_cast<std::size_t>(row * 5 + 2)]->Id;
        e = t.Open(0);
        eng::ui::ListView* list = e->detailListController->masterScroller.get();
        // From the fifth row on, the list should stand at the start of that row, but no further
        // than it can scroll, which matters for rows near the end.
        if (row < 4)
            EXPECT_EQ(list->scrollPosition(), 0);
        else
            EXPECT_NEAR(list->scrollPosition(), std::min(list->cellStart(row), list->scrollSize()), 1.0f);
        bool seen = false;
        for (ParticipantAddDetailRowItemView* r : e->detailListController->ActiveRows())
            for (const auto& slot : r->Items)
                if (slot->object().activeSelf() && slot->IsSelected()) seen = true;
        EXPECT_TRUE(seen) << "the marked icon is in view";
    }
}

}  // namespace
}  // namespace decider::testing
