/*
 * Writes small image files into a temporary directory of its own and loads them with
 * loadOnFirstUse. Loading reads just enough to know the size; the first call of image() decodes
 * the pixels. The checks on size and decoded() therefore come before image() is called.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/image/image.h"
#include "engine/render/texture.h"

namespace {

class TextureFirstUse : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array.
        char pattern[] = "/tmp/decider-texture-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(TextureFirstUse, KnowsItsSizeBeforeDecodingAndDecodesOnFirstRead) {
    eng::Image picture(3, 2, eng::Rgba{10, 20, 30, 255});
    // The one odd pixel sits in the last column and row, so swapped axes or lost rows would show.
    picture.at(2, 1) = eng::Rgba{200, 100, 50, 255};
    const auto file = dir_ / "icon.png";
    ASSERT_TRUE(eng::savePng(picture, file));

    auto texture = eng::Texture::loadOnFirstUse(file);
    ASSERT_TRUE(texture.ok()) << texture.error().message;
    EXPECT_FALSE((*texture)->decoded());
    EXPECT_EQ((*texture)->width(), 3);
    EXPECT_EQ((*texture)->height(), 2);

    const eng::Image& read = (*texture)->image();
    EXPECT_TRUE((*texture)->decoded());
    ASSERT_EQ(read.width(), 3);
    EXPECT_EQ(read.at(2, 1).r, 200);
    EXPECT_EQ(read.at(0, 0).b, 30);
}

TEST_F(TextureFirstUse, BadFilesAreRefusedOrDrawnAsNothing) {
    // A PNG header with nothing behind it: the size is known, the pixels never come.
    eng::Image picture(4, 4, eng::Rgba{1, 2, 3, 255});
    ASSERT_TRUE(eng::savePng(picture, dir_ / "whole.png"));
    std::ifstream whole(dir_ / "whole.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 keep the size but no pixel
    // data. The temporary stream closes at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(dir_ / "cut.png", std::ios::binary) << bytes.substr(0, 40);
    auto cut = eng::Texture::loadOnFirstUse(dir_ / "cut.png");
    ASSERT_TRUE(cut.ok());
    EXPECT_EQ((*cut)->width(), 4);
    EXPECT_TRUE((*cut)->image().empty());
    // The width goes from 4 to 0 once decoding has failed.
    EXPECT_EQ((*cut)->width(), 0) << "after the failed decode it is the empty picture it draws";

    // Without a readable header there is no size to report, so loading itself fails.
    std::ofstream(dir_ / "text.png") << "not a picture";
    EXPECT_FALSE(eng::Texture::loadOnFirstUse(dir_ / "text.png").ok());
    EXPECT_FALSE(eng::Texture::loadOnFirstUse(dir_ / "missing.png").ok());
}

}  // namespace
