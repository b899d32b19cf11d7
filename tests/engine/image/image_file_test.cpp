/*
 * Checks reading and writing pictures against a folder of PNG samples: corrupt ones must be
 * refused, valid ones must decode to the right size, pixels and alpha, and a saved picture must
 * load back unchanged. The fixture swaps in its own log sink around each test, so warnings raised
 * while decoding land in a counter the tests can compare. Helpers pick samples by file name and
 * read raw bytes, which lets loading by path be compared with decoding from memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/image/image.h"

namespace {

namespace fs = std::filesystem;
using eng::Image;
using eng::Rgba;

const fs::path kSuite = fs::path(DECIDER_TESTDATA) / "pngsuite" / "png";

// Stream buffer iterators copy the file unformatted, so whitespace bytes survive. A file that
// cannot be opened yields an empty vector, not an error.
std::vector<std::byte> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return std::byte(c); });
    return bytes;
}

// Collects warnings so a refusal can be seen to be reported, and keeps the run's output quiet.
class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this, so TearDown has to put the previous one back before the fixture
        // is destroyed.
        previous_ = eng::setLogSink([this](eng::LogLevel level, std::string_view) {
            if (level >= eng::LogLevel::Warning) ++warnings_;
        });
    }
    void TearDown() override { eng::setLogSink(previous_); }

    int warnings_ = 0;

private:
    eng::LogSink previous_;
};

// A leading x in the name marks a corrupt sample. Directory order is unspecified, so the list is
// sorted to keep runs and failure output repeatable.
std::vector<fs::path> suiteFiles(bool corrupt) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kSuite)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".png" && (name[0] == 'x') == corrupt) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(ImageFileTest, CorruptSuiteFilesAreRefusedAndReported) {
    const auto files = suiteFiles(true);
    // Without a count check, an empty folder would let the loop below pass without testing
    // anything.
    ASSERT_EQ(files.size(), 14u);
    for (const fs::path& file : files) {
        const int before = warnings_;
        EXPECT_FALSE(eng::loadImage(file).has_value()) << file.filename();
        EXPECT_FALSE(eng::decodeImage(readBytes(file)).has_value()) << file.filename();
        // Both calls refuse the file, so together they must add at least two warnings.
        EXPECT_GE(warnings_, before + 2) << file.filename();
    }
}

TEST_F(ImageFileTest, EveryValidSuiteFileLoadsAtItsSize) {
    const auto files = suiteFiles(false);
    ASSERT_GT(files.size(), 150u);
    for (const fs::path& file : files) {
        const auto image = eng::loadImage(file);
        ASSERT_TRUE(image.has_value()) << file.filename();
        // The size-test files are named sNN and are NN pixels square; the pixel-dimension ones
        // have their own sizes; every other one is 32 x 32.
        const std::map<std::string, std::pair<int, int>> odd = {
            {"cdfn2c08.png", {8, 32}}, {"cdhn2c08.png", {32, 8}}, {"cdsn2c08.png", {8, 8}}};
        const std::string name = file.filename().string();
        // For example, s05n3p01.png gives the digits 05, hence a side of 5.
        const int side = name[0] == 's' ? std::stoi(name.substr(1, 2)) : 32;
        const auto size = odd.count(name) ? odd.at(name) : std::pair{side, side};
        EXPECT_EQ(image->width(), size.first) << name;
        EXPECT_EQ(image->height(), size.second) << name;
    }
    EXPECT_EQ(warnings_, 0);
}

// Interlaced and plain encodings of one picture must decode to the same pixels, across every
// colour type and bit depth: a conversion slip shows up as a mismatch.
TEST_F(ImageFileTest, InterlacedAndPlainDecodeAlike) {
    for (const fs::path& file : suiteFiles(false)) {
        std::string name = file.filename().string();
        // The fourth letter tells interlaced (i) from plain (n), as in basi0g01.png and
        // basn0g01.png. The prefix test skips names that merely happen to have an i there.
        if (name.size() < 4 || name[3] != 'i' || (name.rfind("bas", 0) != 0 && name[0] != 's')) continue;
        std::string plain = name;
        plain[3] = 'n';
        const auto a = eng::loadImage(file);
        const auto b = eng::loadImage(kSuite / plain);
        ASSERT_TRUE(a && b) << name;
        EXPECT_TRUE(*a == *b) << name << " vs " << plain;
    }
}

// Palette and colour transparency chunks and alpha channels. (SDL_image ignores a grey image's
// transparency chunk, tbbn0g04 and tbwn0g16, so those come out opaque and are not listed.)
TEST_F(ImageFileTest, TransparencyChunksBecomeAlpha) {
    for (const char* name :
         {"tbbn3p08.png", "tm3n3p02.png", "tbrn2c08.png", "tbbn2c16.png", "basn6a08.png"}) {
        const auto image = eng::loadImage(kSuite / name);
        ASSERT_TRUE(image) << name;
        const auto pixels = image->pixels();
        // Seeing both a fully clear and a fully opaque pixel rules out alpha that is constant over
        // the picture.
        EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](Rgba p) { return p.a == 0; })) << name;
        EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](Rgba p) { return p.a == 255; })) << name;
    }
    const auto opaque = eng::loadImage(kSuite / "basn2c08.png");
    ASSERT_TRUE(opaque);
    // ASSERT stops at the first bad pixel, where EXPECT would report each one.
    for (const Rgba& p : opaque->pixels()) ASSERT_EQ(p.a, 255);
}

TEST_F(ImageFileTest, DecodingBytesMatchesLoadingAndRefusesTruncation) {
    const fs::path file = kSuite / "basn6a16.png";
    const auto bytes = readBytes(file);
    const auto decoded = eng::decodeImage(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(*decoded == *eng::loadImage(file));
    // The prefixes run from half the file down to an empty span, so the cut falls at different
    // stages of decoding.
    for (std::size_t keep : {bytes.size() / 2, std::size_t{40}, std::size_t{8}, std::size_t{0}}) {
        EXPECT_FALSE(eng::decodeImage(std::span(bytes).first(keep)).has_value()) << keep;
    }
    EXPECT_FALSE(eng::loadImage(kSuite / "no-such-file.png").has_value());
}

TEST_F(ImageFileTest, SavedPngRoundTripsEveryChannel) {
    // Unequal sides expose swapped axes, and the largest values (216, 240, 168 and 244) still fit
    // a byte. Pixel (0, 4) has green 240 with alpha 4, a pair that would not survive being
    // multiplied by alpha and divided back in 8 bits.
    Image image(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            image.at(x, y) = Rgba{std::uint8_t(x * 36), std::uint8_t(y * 60), std::uint8_t(x * y * 7),
                                  std::uint8_t(40 * x + y)};
    const fs::path dir = fs::path(::testing::TempDir()) / "decider_image_file_test";
    fs::create_directories(dir);
    const fs::path path = dir / "round.png";
    ASSERT_TRUE(eng::savePng(image, path));
    // No partial file may remain beside the finished one.
    EXPECT_FALSE(fs::exists(dir / "round.png.part"));
    const auto loaded = eng::loadImage(path);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(*loaded == image);

    // Overwriting replaces the picture whole.
    ASSERT_TRUE(eng::savePng(Image(3, 3, Rgba{1, 2, 3, 4}), path));
    // The first picture was 7 wide, so a width of 3 shows the new one took its place.
    EXPECT_EQ(eng::loadImage(path)->width(), 3);

    // Saving reports failure through its result, both for a folder that does not exist and for an
    // image with no pixels.
    EXPECT_FALSE(eng::savePng(image, dir / "missing-folder" / "x.png"));
    EXPECT_FALSE(eng::savePng(Image(), dir / "empty.png"));
    fs::remove_all(dir);
}

}  // namespace
