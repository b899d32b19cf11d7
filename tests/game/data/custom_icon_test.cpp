#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What the custom icon path of start-up does with hostile files: each ends (the test finishing
// is the bound; a decoder that hangs or allocates the declared size would not), loads or is
// refused, and costs at most one log line.
TEST_F(CustomIconTest, EverySuiteFileLoadsOrIsRefusedWithAtMostOneLine) {
    const fs::path suite = fs::path(DECIDER_TESTDATA) / "pngsuite" / "png";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(suite)) {
        if (entry.path().extension() != ".png") continue;
        ++files;
        const std::string name = entry.path().filename().string();
        const int before = lines_;
        const SpriteRef sprite = LoadSpriteFile(entry.path());
        EXPECT_LE(lines_ - before, 1) << name;
        // The suite marks its corrupt files with an x; every other one is a sound picture.
        EXPECT_EQ(sprite == nullptr, name[0] == 'x') << name;
        if (sprite) {
            EXPECT_LE(std::max(sprite->texture->width(), sprite->texture->height()), 1024) << name;
        }
    }
    EXPECT_GT(files, 170);
}

TEST_F(CustomIconTest, EveryTruncationIsRefusedWithOneLine) {
    for (const char* name : {"ct1n0g04.png", "basi0g01.png"}) {
        const std::string whole = readAll(fs::path(DECIDER_TESTDATA) / "pngsuite" / "png" / name);
        ASSERT_GT(whole.size(), 100u) << name;
        const fs::path cut = dir_ / "51001.png";
        for (std::size_t n = 0; n < whole.size(); ++n) {
            std::ofstream(cut, std::ios::binary | std::ios::trunc) << whole.substr(0, n);
            const int before = lines_;
            EXPECT_EQ(LoadSpriteFile(cut), nullptr) << name << " cut at " << n;
            EXPECT_EQ(lines_ - before, 1) << name << " cut at " << n;
        }
    }
}

// A PNG's signature and header declaring `width` x `height`, with a token data chunk and the
// end: the 74-byte kind that once cost gigabytes before it was refused.
std::string headerOnlyPng(std::uint32_t width, std::uint32_t height) {
    auto crc = [](const std::string& bytes) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    auto be = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be(static_cast<std::uint32_t>(data.size())) + type + data + be(crc(type + data));
    };
    const std::string ihdr = be(width) + be(height) + std::string{8, 6, 0, 0, 0};
    const std::string idat{'\x78', '\x9c', '\x63', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", idat) +
           chunk("IEND", "");
}

TEST_F(CustomIconTest, HugeDeclaredSizesAreRefusedBeforeDecodingWithOneLine) {
    struct Case {
        std::uint32_t width, height;
    };
    for (const Case& c : {Case{30000, 30000}, Case{20000, 20000}, Case{1025, 1025}, Case{1, 2000000},
                          Case{0x7FFFFFFF, 1}, Case{0xFFFFFFFF, 0xFFFFFFFF}, Case{0, 0}}) {
        const fs::path file = dir_ / "51001.png";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << headerOnlyPng(c.width, c.height);
        const int before = lines_;
        EXPECT_EQ(LoadSpriteFile(file), nullptr) << c.width << " x " << c.height;
        EXPECT_EQ(lines_ - before, 1) << c.width << " x " << c.height;
    }
    EXPECT_EQ(headerOnlyPng(30000, 30000).size(), 74u);
}

}  // namespace
}  // namespace decider
