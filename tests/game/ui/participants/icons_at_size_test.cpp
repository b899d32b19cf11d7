/*
 * Checks the store of scaled-down icon copies: Get makes a copy or hands out the one already made,
 * Find only looks, and Count and Bytes tell what is held. A copy belongs to one source texture at
 * one size and is good only while that source lives with unchanged pixels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/image/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/ui/participants/IconsAtSize.h"

namespace {

using decider::IconsAtSize;

// Each call makes a texture of its own, so two flags of one colour are still two sources.
eng::Sprite Flag(eng::Rgba colour, int side = 256) {
    return eng::Sprite::whole(std::make_shared<eng::Texture>(eng::Image(side, side, colour)));
}

TEST(IconsAtSize, OneSharedCopyPerIconAndSizeRemadeWhenItsSourceChanges) {
    IconsAtSize icons;
    const eng::Sprite red = Flag({255, 0, 0, 255});
    EXPECT_EQ(icons.Find(red, 110, 110), nullptr);
    const eng::Sprite a = icons.Get(red, 110, 110);
    ASSERT_NE(a.texture, red.texture);
    EXPECT_EQ(a.texture->width(), 110);
    EXPECT_EQ(a.texture->image().at(55, 55), (eng::Rgba{255, 0, 0, 255}));
    // Every cell showing it gets the same copy; another size is another copy.
    EXPECT_EQ(icons.Get(red, 110, 110).texture, a.texture);
    EXPECT_NE(icons.Get(red, 90, 90).texture, a.texture);
    EXPECT_EQ(icons.Count(), 2u);
    // Four bytes a pixel: 4 * (12100 + 8100) = 80800.
    EXPECT_EQ(icons.Bytes(), 4u * (110 * 110 + 90 * 90));
    // New pixels in the source: a new copy that shows them.
    red.texture->setImage(eng::Image(256, 256, eng::Rgba{0, 0, 255, 255}));
    EXPECT_EQ(icons.Get(red, 110, 110).texture->image().at(55, 55), (eng::Rgba{0, 0, 255, 255}));
}

TEST(IconsAtSize, NothingLargerNoSizeOrADeadSourceIsCopied) {
    IconsAtSize icons;
    const eng::Sprite small = Flag({0, 255, 0, 255}, 64);
    // A 64 pixel source is never blown up to 110; the sprite itself comes back and nothing is
    // stored.
    EXPECT_EQ(icons.Get(small, 110, 110).texture, small.texture);
    EXPECT_EQ(icons.Get(small, 0, 0).texture, small.texture);
    EXPECT_EQ(icons.Get(eng::Sprite{}, 50, 50).texture, nullptr);
    EXPECT_EQ(icons.Count(), 0u);
    // A copy names its source by address only while the source lives.
    const eng::Texture* address = nullptr;
    {
        const eng::Sprite gone = Flag({255, 255, 0, 255});
        address = gone.texture.get();
        (void)icons.Get(gone, 100, 100);
    }
    // A new texture may land at the address just freed. A copy kept under that address would come
    // back yellow instead of black; the message tells whether the address was reused.
    for (int i = 0; i < 50; ++i) {
        const eng::Sprite next = Flag({0, 0, 0, 255});
        const eng::Sprite copy = icons.Get(next, 100, 100);
        EXPECT_EQ(copy.texture->image().at(50, 50), (eng::Rgba{0, 0, 0, 255}))
            << (next.texture.get() == address);
    }
}

}  // namespace
