#include <gtest/gtest.h>

#include "render_test_support.h"

namespace {

// Stretched drawing goes through resampled copies: they must be reused while the size holds,
// show the right part of the picture, and never outlive a change of the pixels.
TEST(TextureScaledCopies, AreKeptPerSizeAndDroppedWithThePixels) {
    eng::Image image(8, 4, eng::Rgba{255, 0, 0, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) image.at(x, y) = {0, 0, 255, 255};
    eng::Texture texture(std::move(image));

    EXPECT_EQ(texture.scaled({4, 0, 4, 4}, 16, 16), nullptr);  // once: maybe an animation's step
    eng::Texture* right = texture.scaled({4, 0, 4, 4}, 16, 16);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->width(), 16);
    EXPECT_EQ(right->image().at(8, 8), (eng::Rgba{0, 0, 255, 255}));  // the right half only
    EXPECT_EQ(texture.scaled({4, 0, 4, 4}, 16, 16), right);
    (void)texture.scaled({0, 0, 4, 4}, 16, 16);
    EXPECT_NE(texture.scaled({0, 0, 4, 4}, 16, 16), right);
    EXPECT_EQ(texture.scaled({4, 0, 4, 4}, 16, 16), right);  // both sizes kept

    EXPECT_EQ(texture.scaled({6, 0, 4, 4}, 16, 16), nullptr);  // outside the picture
    EXPECT_EQ(texture.scaled({0, 0, 4, 4}, 0, 16), nullptr);

    texture.setImage(eng::Image(2, 2, eng::Rgba{0, 255, 0, 255}));
    EXPECT_EQ(texture.scaled({0, 0, 2, 2}, 16, 16), nullptr);
    eng::Texture* green = texture.scaled({0, 0, 2, 2}, 16, 16);
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->image().at(8, 8), (eng::Rgba{0, 255, 0, 255}));
}

// A nine-slice picture asks for its stretched pieces in turn every frame: each is copied on
// its third frame, although no piece is asked for twice running; asking twice in one frame
// (an animation's step drawn twice) counts once.
TEST(TextureScaledCopies, PiecesAreCopiedWhenAskedForInTwoFrames) {
    eng::Texture texture(eng::Image(9, 9, eng::Rgba{255, 255, 255, 255}));
    const eng::PixelRect pieces[5] = {{3, 0, 3, 3}, {0, 3, 3, 3}, {3, 3, 3, 3}, {6, 3, 3, 3}, {3, 6, 3, 3}};
    auto frame = [&](std::uint64_t n, int size) {
        int copies = 0;
        for (int i = 0; i < 5; ++i) copies += texture.scaled(pieces[i], size + i, 7, n) ? 1 : 0;
        return copies;
    };
    EXPECT_EQ(frame(1, 40), 0);
    EXPECT_EQ(frame(2, 40), 0);
    EXPECT_EQ(frame(3, 40), 5);
    EXPECT_EQ(frame(4, 40), 5);
    EXPECT_EQ(frame(5, 60), 0);
    EXPECT_EQ(frame(5, 60), 0);  // again in the same frame
    EXPECT_EQ(frame(6, 60), 0);
    EXPECT_EQ(frame(7, 60), 5);
}

class StretchedSprite : public render_test::OffscreenScene {};

// A sprite stretched to the same size frame after frame is resampled once (on its third
// frame), then blitted.
TEST_F(StretchedSprite, IsResampledOnce) {
    auto texture = render_test::solidTexture(10, 10, {255, 255, 255, 255});
    addSprite("Big", texture, 10, {0, 0});  // 1 unit: 100 px from 10
    (void)frame();
    (void)frame();
    const eng::Image first = frame();
    eng::Texture* copy = texture->scaled({0, 0, 10, 10}, 100, 100);
    ASSERT_NE(copy, nullptr);
    const int uploads = copy->uploadCount();
    EXPECT_EQ(uploads, 1);
    const eng::Image second = frame();
    EXPECT_EQ(copy->uploadCount(), uploads);
    EXPECT_EQ(first.at(100, 100), (eng::Rgba{255, 255, 255, 255}));
    EXPECT_EQ(second.at(100, 100), first.at(100, 100));
    EXPECT_EQ(second.at(45, 100).a, 0);
}

}  // namespace
