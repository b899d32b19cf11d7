/*
 * Exercises the icon tools on small images and lists built in memory, so no font or resource file
 * is read. A synthetic waving flag is flattened and compared pixel by pixel, and shapes that are
 * not flags must be refused. Two makers then write to one catalogue in turn, which shows how ids
 * and filter ranges follow from what is already there. The last test checks the size and rim of a
 * round icon.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/image/image.h"
#include "tools/icons/glyph_shape.h"
#include "tools/icons/icon_maker.h"
#include "tools/icons/resizer_flag_image.h"

namespace {

using eng::Image;
using eng::Rgba;

constexpr Rgba kRed{200, 20, 30, 255};
constexpr Rgba kBlue{20, 40, 180, 255};

// A two-stripe flag waving as the emoji font draws it: every column shifted by a whole number
// of rows, so flattening it must give the flat flag back exactly.
Image wavingFlag(int width, int height, int top, int amplitude) {
    // The lowest painted row is top + amplitude + height - 1, which leaves 4 unpainted rows below.
    // For (60, 30, 6, 3) the image is 43 high and the paint stays within rows 3 to 38. The
    // amplitude must not exceed top, or a column would start above the image.
    Image glyph(width, top + height + amplitude + 4);
    for (int x = 0; x < width; ++x) {
        const int shift = top + static_cast<int>(std::lround(amplitude * std::sin(x / 7.0)));
        for (int y = 0; y < height; ++y) glyph.at(x, shift + y) = y < height / 2 ? kRed : kBlue;
    }
    return glyph;
}

TEST(FlattenWavingFlag, GivesTheFlatFlagBack) {
    const auto flat = icons::flattenWavingFlag(wavingFlag(60, 30, 6, 3), 0, 1);
    ASSERT_TRUE(flat);
    ASSERT_EQ(flat->width(), 60);
    ASSERT_EQ(flat->height(), 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ(flat->at(x, y), y < 15 ? kRed : kBlue) << x << "," << y;
    // The border inset is taken off every side.
    const auto inset = icons::flattenWavingFlag(wavingFlag(60, 30, 6, 3), 4, 2);
    ASSERT_TRUE(inset);
    // The inset of 4 is removed from both ends before scaling by 2: 60 - 8 = 52 gives 104, and 30
    // - 8 = 22 gives 44.
    EXPECT_EQ(inset->width(), (60 - 8) * 2);
    EXPECT_EQ(inset->height(), (30 - 8) * 2);
}

TEST(FlattenWavingFlag, RefusesShapesThatAreNotRectangles) {
    // A triangle whose columns shrink from 50 rows at x = 0 to a single row at x = 49, so no
    // constant flag height fits it.
    Image pennant(60, 60);
    for (int x = 0; x < 50; ++x)
        for (int y = 5; y < 55 - x; ++y) pennant.at(x, y) = kRed;
    EXPECT_FALSE(icons::flattenWavingFlag(pennant, 0, 1));
    EXPECT_FALSE(icons::flattenWavingFlag(Image(40, 40), 0, 1));
}

TEST(IconMaker, AppendsEntriesAndAFilterOverThem) {
    icons::ListDefaultSO catalogue;
    icons::IconMaker first{&catalogue, {{"a", "A"}, {"b", ""}}, 10, ""};
    first.CreateData();
    ASSERT_TRUE(catalogue.Items);
    EXPECT_EQ(catalogue.Items->size(), 2u);
    EXPECT_FALSE(catalogue.Filters) << "no filter without a name";

    // Appends to the catalogue that already holds two items. Ids restart from this maker's own
    // first id, so its three entries get 100, 101 and 102.
    icons::IconMaker second{&catalogue, {{"c", "C"}, {"d", "D"}, {"e", "E"}}, 100, "Late"};
    second.CreateData();
    ASSERT_EQ(catalogue.Items->size(), 5u);
    EXPECT_EQ((*catalogue.Items)[0].Id, 10);
    EXPECT_EQ((*catalogue.Items)[1].Name, "");
    EXPECT_EQ((*catalogue.Items)[2].Id, 100);
    EXPECT_EQ((*catalogue.Items)[4].Id, 102);
    EXPECT_EQ((*catalogue.Items)[4].sprIcon, "e");
    ASSERT_TRUE(catalogue.Filters);
    ASSERT_EQ(catalogue.Filters->size(), 1u);
    EXPECT_EQ((*catalogue.Filters)[0].Name, "Late");
    EXPECT_FALSE((*catalogue.Filters)[0].ItemIDs);
    // The range counts positions in the combined list: two items were there before, so the three
    // new ones occupy 2 to 4.
    EXPECT_EQ((*catalogue.Filters)[0].IndexRange, (std::vector<int>{2, 4}));
}

TEST(ResizerFlagImage, RoundIconKeepsItsRimInside) {
    icons::ResizerFlagImage resizer;
    // The source is deliberately not square, yet the result must be 128 on both sides.
    const Image icon = resizer.roundIcon(Image(90, 60, kRed));
    ASSERT_EQ(icon.width(), 128);
    ASSERT_EQ(icon.height(), 128);
    // The rim fades out before the edge on all four sides, so no edge pixel is opaque.
    for (int i = 0; i < 128; ++i) {
        for (const Rgba p : {icon.at(i, 0), icon.at(i, 127), icon.at(0, i), icon.at(127, i)})
            ASSERT_EQ(p.a, 0) << i;
    }
    EXPECT_EQ(icon.at(64, 64), kRed);
    // Only three pixels below the clear top edge the colour is already fully opaque, which bounds
    // how wide the fade may be.
    EXPECT_EQ(icon.at(64, 3), kRed);
}

}  // namespace
