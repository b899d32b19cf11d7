#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/image/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/data/PackagedData.h"

namespace decider {
namespace {

namespace fs = std::filesystem;

// Stored icons are what start-up decodes before the first frame: a damaged one must be
// refused quickly with one line, and a sound one must load at its own size.
class CustomIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = eng::setLogSink([this](eng::LogLevel, std::string_view) { ++lines_; });
        std::random_device seed;
        dir_ = fs::temp_directory_path() / ("decider-icons-" + std::to_string(seed()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        eng::setLogSink(previous_);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    int lines_ = 0;
    fs::path dir_;

private:
    eng::LogSink previous_;
};

TEST_F(CustomIconTest, StoredIconLoadsAtItsOwnSize) {
    ASSERT_TRUE(eng::savePng(eng::Image(128, 128, eng::Rgba{1, 2, 3, 255}), dir_ / "51001.png"));
    const SpriteRef sprite = LoadSpriteFile(dir_ / "51001.png");
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_EQ(sprite->texture->width(), 128);
    EXPECT_EQ(sprite->rect.h, 128);
    EXPECT_EQ(lines_, 0);
}

TEST_F(CustomIconTest, DamagedOrOversizedIconsAreRefusedWithOneLine) {
    ASSERT_TRUE(eng::savePng(eng::Image(1500, 1500), dir_ / "huge.png"));
    std::ifstream in(fs::path(DECIDER_TESTDATA) / "pngsuite" / "png" / "ct1n0g04.png", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 400u);
    std::ofstream(dir_ / "cut.png", std::ios::binary) << whole.substr(0, 400);
    for (const char* name : {"huge.png", "cut.png"}) {
        const int before = lines_;
        EXPECT_EQ(LoadSpriteFile(dir_ / name), nullptr) << name;
        EXPECT_EQ(lines_ - before, 1) << name;
    }
}

}  // namespace
}  // namespace decider
