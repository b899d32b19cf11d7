/*
 * Checks the in-memory data model without loading any assets: how a filter picks entries, how a
 * participant finds and remembers its catalogue entry, and how icons are sized in the world. The
 * catalogues are built by a helper that numbers entries from 1, so an expected Id is always one
 * more than the entry's position. A second helper reduces a filter result to its Ids so that whole
 * lists can be compared, order and duplicates included.
 */
#include <gtest/gtest.h>

#include "game/data/DataModel.h"

#include <memory>

#include "engine/render/render.h"

namespace decider {
namespace {

// Builds entries with Ids 1 to count, named "e1", "e2" and so on, with a null last field; a count
// of 0 gives an empty list.
std::vector<ItemRef> items(int count) {
    std::vector<ItemRef> out;
    for (int i = 1; i <= count; ++i)
        out.push_back(
            std::make_shared<ListDefaultItem>(ListDefaultItem{i, "e" + std::to_string(i), nullptr}));
    return out;
}

// The optional must hold a list, since it is dereferenced unchecked; callers set the filter's
// items first.
std::vector<int> ids(const std::optional<std::vector<ItemRef>>& list) {
    std::vector<int> out;
    for (auto& i : *list) out.push_back(i->Id);
    return out;
}

TEST(DataModel, FilterItemsFollowIdsThenRange) {
    struct Case {
        const char* name;
        std::optional<std::vector<int>> itemIds, range;
        int entries;
        std::vector<int> expected;
    };
    // ItemIDs match an entry's Id, while IndexRange holds zero-based positions with both ends
    // included. So {0, 1} yields Ids 1 and 2, and {10, 20} over 15 entries starts at Id 11 and
    // stops at 15.
    const Case cases[] = {
        {"ids keep their order", std::vector<int>{5, 3}, std::nullopt, 5, {5, 3}},
        {"unknown ids are skipped", std::vector<int>{9, 2}, std::nullopt, 5, {2}},
        {"range is clipped at the end", std::nullopt, std::vector<int>{10, 20}, 15, {11, 12, 13, 14, 15}},
        {"a one-element range takes nothing", std::nullopt, std::vector<int>{1}, 5, {}},
        {"a negative start is not an entry", std::nullopt, std::vector<int>{-2, 1}, 5, {1, 2}},
        {"both: ids first, then the range, twice if named twice",
         std::vector<int>{2},
         std::vector<int>{0, 1},
         5,
         {2, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilterItemModel f;
        f.ItemIDs = c.itemIds;
        f.IndexRange = c.range;
        // Before SetFilterItems there is no list at all, which differs from the empty list a
        // one-element range gives.
        EXPECT_FALSE(f.FilterItems());
        f.SetFilterItems(items(c.entries));
        EXPECT_EQ(ids(f.FilterItems()), c.expected);
    }
}

TEST(DataModel, DefaultItemSearchesOnlyTheFirstCatalogueOfItsTypeAndKeepsItsCache) {
    AppConfigSO config;
    auto first = std::make_shared<ListDefaultSO>();
    first->Type = ParticipantType::Country;
    first->Items = items(3);
    auto second = std::make_shared<ListDefaultSO>();
    second->Type = ParticipantType::Country;
    second->Items = items(9);
    config.ListDefaults = {first, second};

    ParticipantItemModel p;
    p.Type = ParticipantType::Country;
    p.Id = 7;  // only in the second catalogue
    // A failed lookup with nothing cached gives null. The miss must come before the successful
    // lookup below, because afterwards the cached entry would be returned instead.
    EXPECT_EQ(p.DefaultItem(config), nullptr);
    p.Id = 2;
    ItemRef two = p.DefaultItem(config);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two, (*first->Items)[1]);
    first->Items->erase(first->Items->begin() + 1);  // removed from the catalogue this run
    EXPECT_EQ(p.DefaultItem(config), two) << "the cache still answers";
    // Id 8 exists in the second catalogue only, so this also shows that a miss in the first one
    // does not fall through to it.
    p.Id = 8;
    EXPECT_EQ(p.DefaultItem(config), two) << "not found: the earlier entry is returned as it was";
}

}  // namespace
}  // namespace decider

namespace decider {
namespace {

// A sharper icon keeps the world room of a 128-pixel one; none stays none.
TEST(DataModel, WorldIconSpriteKeepsTheIconsWorldSize) {
    // One size below the 128-pixel limit, one on it and one above: expected widths are 0.64, 1.28
    // and 1.28 units.
    for (const int side : {64, 128, 256}) {
        auto texture = std::make_shared<eng::Texture>(eng::Image(side, side));
        const auto icon = std::make_shared<eng::Sprite>(eng::Sprite::whole(texture));
        const eng::Vec2 size = WorldIconSprite(icon).worldSize();
        // At 100 pixels a unit: 128 and larger take 1.28 units, smaller ones stay as they are.
        EXPECT_FLOAT_EQ(size.x, side < kIconDesignPixels ? side / 100.0f : 1.28f) << side;
        EXPECT_FLOAT_EQ(size.x, size.y);
    }
    EXPECT_TRUE(WorldIconSprite(nullptr).empty());
}

}  // namespace
}  // namespace decider
