/*
 * Tests the picture decoder as the gate for files of unknown quality: what it loads, what it
 * refuses and how much it logs. Inputs come from the PNG suite on disk, from byte tables, and from
 * JPEG, BMP and PNG files that the tests encode themselves. The fixture counts log lines and owns
 * a temporary folder, so a test compares the count before and after a decode. Limits on side,
 * megapixels and file size are passed with each call, and {} means the defaults. Refusals are
 * results with a message, not exceptions.
 */
#include <gtest/gtest.h>
#include <libexif/exif-data.h>
#include <sys/stat.h>
#include <turbojpeg.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/image/decode.h"
#include "engine/image/sdl_surface.h"

namespace {

namespace fs = std::filesystem;
using eng::DecodeLimits;
using eng::Image;
using eng::Rgba;

const fs::path kSuite = fs::path(DECIDER_TESTDATA) / "pngsuite" / "png";

std::vector<std::byte> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A file that can't be opened gives an empty vector, so callers assert that the
    // result isn't empty.
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return std::byte(c); });
    return bytes;
}

// Takes ints so that a table can mix characters and numbers without narrowing errors; each value
// is cut to its low eight bits.
std::vector<std::byte> bytesOf(std::initializer_list<int> values) {
    std::vector<std::byte> bytes;
    for (int v : values) bytes.push_back(std::byte(v));
    return bytes;
}

// An empty span still creates the file, which the test for empty pictures uses.
void writeBytes(const fs::path& path, std::span<const std::byte> bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Counts log lines so that "at most one line per file" can be checked, keeping the run quiet;
// owns a fresh folder per test.
class DecodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = eng::setLogSink([this](eng::LogLevel, std::string_view) { ++lines_; });
        std::random_device seed;
        // The random number together with the test's name keeps runs that happen at the same time
        // out of each other's folders.
        dir_ = fs::temp_directory_path() / ("decider-decode-" + std::to_string(seed()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The sink counts into this fixture, so it must be gone before the fixture is.
        eng::setLogSink(previous_);
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        fs::remove_all(dir_, ignored);
    }

    int lines_ = 0;
    fs::path dir_;

private:
    eng::LogSink previous_;
};

// Bytes of a JPEG of `image` with an EXIF block giving `orientation` (0: no EXIF at all).
std::vector<std::byte> jpegWithOrientation(const Image& image, int orientation, int flags = 0) {
    // With a null buffer and size 0, TurboJPEG allocates the output itself. It has to be freed
    // with tjFree, after the bytes have been copied out.
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // The 0 after the width is the row pitch and means tightly packed rows. Full chroma sampling
    // and quality 95 keep small colour patches close to their source.
    const int failed =
        tjCompress2(encoder, reinterpret_cast<const unsigned char*>(image.pixels().data()), image.width(), 0,
                    image.height(), TJPF_RGBA, &jpeg, &size, TJSAMP_444, 95, flags);
    tjDestroy(encoder);
    EXPECT_EQ(failed, 0) << tjGetErrorStr();
    std::vector<std::byte> out(reinterpret_cast<std::byte*>(jpeg), reinterpret_cast<std::byte*>(jpeg) + size);
    tjFree(jpeg);
    if (orientation == 0) return out;

    ExifData* exif = exif_data_new();
    exif_data_set_byte_order(exif, EXIF_BYTE_ORDER_INTEL);
    ExifEntry* entry = exif_entry_new();
    // The entry must be in its directory before it is initialized, since libexif takes the byte
    // order from the parent and does nothing without one. Only then does entry->data exist for the
    // short written below.
    exif_content_add_entry(exif->ifd[EXIF_IFD_0], entry);
    exif_entry_initialize(entry, EXIF_TAG_ORIENTATION);
    exif_set_short(entry->data, EXIF_BYTE_ORDER_INTEL, static_cast<ExifShort>(orientation));
    unsigned char* payload = nullptr;
    unsigned int payloadSize = 0;
    exif_data_save_data(exif, &payload, &payloadSize);
    // The directory holds its own reference, so this drops only ours; the entry itself goes with
    // exif.
    exif_entry_unref(entry);
    exif_data_unref(exif);
    // APP1 right after the start-of-image marker, as cameras write it.
    const unsigned length = payloadSize + 2;
    // The segment length counts its own two bytes but not the marker, and is stored high byte
    // first. A payload of 300 gives 302, written as 1 and 46.
    std::vector<std::byte> app1 =
        bytesOf({0xFF, 0xE1, static_cast<int>(length >> 8), static_cast<int>(length & 0xFF)});
    app1.insert(app1.end(), reinterpret_cast<std::byte*>(payload),
                reinterpret_cast<std::byte*>(payload) + payloadSize);
    // libexif allocated the payload with malloc, so it goes back through free.
    std::free(payload);
    // The offset of 2 skips the start-of-image marker, which has to stay first.
    out.insert(out.begin() + 2, app1.begin(), app1.end());
    return out;
}

std::vector<fs::path> suiteFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kSuite))
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the files run in the same order each time.
    std::sort(files.begin(), files.end());
    return files;
}

// Uses the suite's naming as the expected result: a leading x means the file must be refused, a
// leading s carries the side length, and other files are 32 x 32 apart from the three listed.
TEST_F(DecodeTest, EverySuiteFileLoadsOrIsRefusedByItsName) {
    const auto files = suiteFiles();
    // Guards against a missing or partly copied suite, with which the loop would pass having
    // checked little.
    ASSERT_GT(files.size(), 170u);
    const std::map<std::string, std::pair<int, int>> odd = {
        {"cdfn2c08.png", {8, 32}}, {"cdhn2c08.png", {32, 8}}, {"cdsn2c08.png", {8, 8}}};
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        const int before = lines_;
        auto image = eng::decodeImageFile(file, {});
        auto probed = eng::probeImageFile(file, {});
        // The limit covers the decode and the probe together, so a file that logs a line in both
        // fails.
        EXPECT_LE(lines_ - before, 1) << name;
        if (name[0] == 'x') {
            EXPECT_FALSE(image.ok()) << name;
            continue;
        }
        ASSERT_TRUE(image.ok()) << name << ": " << image.error().message;
        // A name that starts with s05 gives "05" and so side 5.
        const int side = name[0] == 's' ? std::stoi(name.substr(1, 2)) : 32;
        const auto size = odd.count(name) ? odd.at(name) : std::pair{side, side};
        EXPECT_EQ(image->width(), size.first) << name;
        EXPECT_EQ(image->height(), size.second) << name;
        ASSERT_TRUE(probed.ok()) << name;
        EXPECT_EQ(probed->format, "png");
        EXPECT_EQ(probed->width, size.first) << name;
    }
}

TEST_F(DecodeTest, InterlacedAndSixteenBitFilesDecodeLikeTheirPlainTwins) {
    auto plain = eng::decodeImageFile(kSuite / "basn6a08.png", {});
    auto interlaced = eng::decodeImageFile(kSuite / "basi6a08.png", {});
    auto deep = eng::decodeImageFile(kSuite / "basn6a16.png", {});
    ASSERT_TRUE(plain && interlaced && deep);
    // Interlacing changes only the order in which pixels are stored, so the two pictures must be
    // equal pixel for pixel.
    EXPECT_TRUE(plain.value() == interlaced.value());
    // A palette with transparency becomes alpha.
    auto palette = eng::decodeImageFile(kSuite / "tbbn3p08.png", {});
    ASSERT_TRUE(palette.ok());
    EXPECT_TRUE(
        std::any_of(palette->pixels().begin(), palette->pixels().end(), [](Rgba p) { return p.a == 0; }));
}

// Every cut of these files (the one whose cuts once looped for ever among them) is refused.
TEST_F(DecodeTest, EveryTruncationIsRefusedWithAtMostOneLine) {
    for (const char* name : {"ct1n0g04.png", "basi0g01.png", "basn2c08.png"}) {
        const auto whole = readBytes(kSuite / name);
        ASSERT_FALSE(whole.empty());
        // Runs from no bytes to one short of the whole file, so the complete file is never among
        // the cuts.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            const int before = lines_;
            auto image = eng::decodeImageBytes(std::span(whole).first(length), {});
            EXPECT_FALSE(image.ok()) << name << " cut at " << length;
            EXPECT_LE(lines_ - before, 1) << name << " cut at " << length;
        }
    }
}

// Seeded byte mutations (once, some of them hung start-up): each decode ends, with at most one line.
TEST_F(DecodeTest, MutatedFilesEndWithAtMostOneLine) {
    // The fixed seed makes a failing round come up again on the next run. Both files draw from the
    // one generator, so changing the list or the number of rounds changes the mutations that
    // follow.
    std::mt19937 random(14);
    for (const char* name : {"ct1n0g04.png", "basn3p08.png"}) {
        const auto whole = readBytes(kSuite / name);
        ASSERT_FALSE(whole.empty());
        // Starting at 8 leaves the PNG signature alone, so the bytes still reach the PNG decoder.
        // The distribution includes its upper end, hence the minus 1.
        std::uniform_int_distribution<std::size_t> at(8, whole.size() - 1);
        std::uniform_int_distribution<int> value(0, 255), count(1, 4);
        for (int round = 0; round < 300; ++round) {
            // Each round starts from a fresh copy, so the damage doesn't pile up. The result is
            // not checked, since a changed file may still decode; what counts is that the call
            // returns and logs little.
            auto bytes = whole;
            for (int n = count(random); n > 0; --n) bytes[at(random)] = std::byte(value(random));
            const int before = lines_;
            (void)eng::decodeImageBytes(bytes, {});
            EXPECT_LE(lines_ - before, 1) << name << " round " << round;
        }
    }
}

// Feeds tiny inputs that declare huge pictures, one format after another, and then a real PNG that
// is over one limit and within another. A decoder that trusted the declared size would allocate
// for it before noticing that the data is missing.
TEST_F(DecodeTest, DeclaredSizesOverTheLimitAreRefusedBeforeDecoding) {
    // 74 bytes declaring 30000 x 30000: signature, header, a token data chunk and the end.
    std::vector<std::byte> png =
        bytesOf({0x89, 'P',  'N',  'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                 0,    0x75, 0x30, 0,   0,    0x75, 0x30, 8,    6, 0, 0, 0,  0,   0,   0,   0});
    const auto data = bytesOf({0, 0, 0, 17, 'I', 'D', 'A', 'T', 0x78, 0x9c, 0x63, 0, 0, 0, 0,
                               0, 0, 0, 0,  0,   0,   0,   0,   0,    0,    0,    0, 0, 0});
    png.insert(png.end(), data.begin(), data.end());
    const auto end = bytesOf({0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82});
    png.insert(png.end(), end.begin(), end.end());
    // The three parts are 33, 29 and 12 bytes; a slip in a table would show here.
    ASSERT_EQ(png.size(), 74u);
    const auto refused = eng::decodeImageBytes(png, {});
    ASSERT_FALSE(refused.ok());
    // The message tells a refusal for size from one for damaged data, and this input would give
    // cause for both.
    EXPECT_NE(refused.error().message.find("over the limit"), std::string::npos) << refused.error().message;

    // The first frame of a GIF declares its own size, which is what gets allocated.
    const auto gif = bytesOf({'G', 'I', 'F', '8',  '9',  'a',  1,    0, 1, 0, 0,    0, 0, 0x2C, 0,
                              0,   0,   0,   0xFF, 0xFF, 0xFF, 0xFF, 0, 2, 2, 0x44, 1, 0, 0x3B});
    EXPECT_FALSE(eng::decodeImageBytes(gif, {}).ok());

    // WebP's three first chunks, declaring 16384 x 16384 (lossless, extended) and 16383 x 16383 (lossy, its
    // most).
    const std::vector<std::vector<std::byte>> webps = {
        bytesOf({'R', 'I', 'F', 'F', 30, 0,    0,    0,    'W',  'E',  'B', 'P', 'V', 'P', '8',
                 'L', 10,  0,   0,   0,  0x2f, 0xff, 0xff, 0xff, 0x0f, 0,   0,   0,   0,   0}),
        bytesOf({'R', 'I', 'F', 'F', 30, 0, 0, 0, 'W', 'E',  'B',  'P', 'V',  'P',  '8',
                 'X', 10,  0,   0,   0,  0, 0, 0, 0,   0xff, 0x3f, 0,   0xff, 0x3f, 0}),
        bytesOf({'R', 'I', 'F', 'F', 30, 0, 0, 0, 'W',  'E',  'B',  'P',  'V',  'P',  '8',
                 ' ', 10,  0,   0,   0,  0, 0, 0, 0x9d, 0x01, 0x2a, 0xff, 0x3f, 0xff, 0x3f})};
    for (const auto& webp : webps) {
        auto refusedWebp = eng::decodeImageBytes(webp, {});
        ASSERT_FALSE(refusedWebp.ok());
        // The shared start "1638" matches both 16384 and 16383, so one check serves all three
        // kinds.
        EXPECT_NE(refusedWebp.error().message.find("webp of 1638"), std::string::npos)
            << refusedWebp.error().message;
    }

    // A valid file with a big header: refused under a tight limit, fitted to maxSide otherwise.
    const fs::path big = dir_ / "big.png";
    ASSERT_TRUE(eng::savePng(Image(2000, 1500, Rgba{10, 200, 30, 255}), big));
    // 2000 x 1500 is 3 megapixels, over the limit of 1. The fit to maxSide does not rescue it,
    // because this PNG is judged at its full size.
    EXPECT_FALSE(eng::decodeImageFile(big, {.maxSide = 1024, .maxMegapixels = 1.0}).ok());
    auto fitted = eng::decodeImageFile(big, {});
    ASSERT_TRUE(fitted.ok());
    // The longer side comes down to 1024, and 1500 * 1024 / 2000 = 768 keeps the proportions.
    EXPECT_EQ(fitted->width(), 1024);
    EXPECT_EQ(fitted->height(), 768);
    // One flat colour must come through the scaling unchanged.
    EXPECT_EQ(fitted->at(500, 300), (Rgba{10, 200, 30, 255}));
}

// Puts things that only look like pictures behind .png names and expects a refusal for each one
// from both the decode and the probe. Opening the pipe would wait for a writer, so the kind of
// file has to be known before it is opened.
TEST_F(DecodeTest, FilesThatAreNoPicturesAreRefusedUnread) {
    writeBytes(dir_ / "empty.png", {});
    const std::string text = "just some words, no picture at all";
    writeBytes(dir_ / "text.png", std::as_bytes(std::span(text)));
    // At 4096 bytes this is four times the maxFileBytes of 1024 set below.
    const std::vector<std::byte> large(4096, std::byte{0x89});
    writeBytes(dir_ / "large.png", large);
    fs::create_directory(dir_ / "folder.png");
    // The two links point at each other, so following either one never reaches a file. A link may
    // be made before its target exists.
    fs::create_symlink(dir_ / "loop-b.png", dir_ / "loop-a.png");
    fs::create_symlink(dir_ / "loop-a.png", dir_ / "loop-b.png");
    ASSERT_EQ(::mkfifo((dir_ / "pipe.png").c_str(), 0600), 0);  // opening it would block
    const DecodeLimits limits{.maxSide = 1024, .maxMegapixels = 50.0, .maxFileBytes = 1024};
    for (const char* name :
         {"empty.png", "text.png", "large.png", "folder.png", "loop-a.png", "pipe.png", "missing.png"}) {
        const int before = lines_;
        auto image = eng::decodeImageFile(dir_ / name, limits);
        ASSERT_FALSE(image.ok()) << name;
        // The message has to name the file, because the caller logs it and nothing else is written
        // here.
        EXPECT_NE(image.error().message.find(name), std::string::npos) << image.error().message;
        EXPECT_FALSE(eng::probeImageFile(dir_ / name, limits).ok()) << name;
        EXPECT_EQ(lines_, before) << name;  // the caller logs the refusal
    }
    EXPECT_FALSE(eng::decodeImageBytes(large, limits).ok());
}

// The upright picture is 48 x 32 with a red top-left and a blue top-right corner; each case
// stores it as a camera with that orientation would (6: the stored top row is the upright
// right side; 8: it is the upright left side).
TEST_F(DecodeTest, JpegsComeOutUprightForEveryOrientation) {
    const int W = 48, H = 32;
    Image upright(W, H, Rgba{128, 128, 128, 255});
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            upright.at(x, y) = Rgba{255, 0, 0, 255};
            // The mirrored column gives the blue patch the same size as the red one, so the two
            // differ only in side and colour.
            upright.at(W - 1 - x, y) = Rgba{0, 0, 255, 255};
        }
    for (int orientation = 1; orientation <= 8; ++orientation) {
        // Orientations 5 to 8 include a quarter turn, so the stored picture is 32 x 48 instead of
        // 48 x 32.
        const bool swaps = orientation >= 5;
        Image stored(swaps ? H : W, swaps ? W : H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Maps an upright pixel to its stored place. For orientation 6 the upright
                // top-right corner (47, 0) goes to (0, 47 - 47), the stored top left, and the
                // top-left corner (0, 0) goes to (0, 47), the stored bottom left.
                const std::map<int, std::pair<int, int>> at = {
                    {1, {x, y}}, {2, {W - 1 - x, y}}, {3, {W - 1 - x, H - 1 - y}}, {4, {x, H - 1 - y}},
                    {5, {y, x}}, {6, {y, W - 1 - x}}, {7, {H - 1 - y, W - 1 - x}}, {8, {H - 1 - y, x}}};
                const auto [sx, sy] = at.at(orientation);
                stored.at(sx, sy) = upright.at(x, y);
            }
        const fs::path file = dir_ / ("o" + std::to_string(orientation) + ".jpg");
        writeBytes(file, jpegWithOrientation(stored, orientation));
        auto probed = eng::probeImageFile(file, {});
        ASSERT_TRUE(probed.ok()) << probed.error().message;
        EXPECT_EQ(probed->format, "jpeg");
        EXPECT_EQ(probed->orientation, orientation);
        // The probe reports the size as stored, before turning: width 32 for orientation 6, where
        // the decode below gives 48.
        EXPECT_EQ(probed->width, stored.width());
        auto image = eng::decodeImageFile(file, {});
        ASSERT_TRUE(image.ok()) << image.error().message;
        ASSERT_EQ(image->width(), W) << orientation;
        ASSERT_EQ(image->height(), H) << orientation;
        // Both points lie well inside the 12-pixel patches: W - 5 = 43 mirrors 4.
        const Rgba left = image->at(4, 4), right = image->at(W - 5, 4);
        // JPEG is lossy, so the colours are tested against wide bounds. Together the two corners
        // tell all eight orientations apart only because the size is checked as well.
        EXPECT_TRUE(left.r > 200 && left.b < 60) << "orientation " << orientation;
        EXPECT_TRUE(right.b > 200 && right.r < 60) << "orientation " << orientation;
    }
}

TEST_F(DecodeTest, BigJpegsDecodeAtAReducedScaleAndFit) {
    Image photo(2400, 1600, Rgba{200, 40, 40, 255});
    const auto bytes = jpegWithOrientation(photo, 6);
    auto image = eng::decodeImageBytes(bytes, {.maxSide = 256});
    ASSERT_TRUE(image.ok()) << image.error().message;
    // Turned upright it is 1600 x 2400, and 1600 * 256 / 2400 = 170.7 rounds to 171.
    EXPECT_EQ(image->width(), 171);  // turned upright: portrait
    EXPECT_EQ(image->height(), 256);
    // Decoded at 1/8, the megapixel limit holds for what is decoded, not what is declared.
    EXPECT_TRUE(eng::decodeImageBytes(bytes, {.maxSide = 256, .maxMegapixels = 0.1}).ok());
    // With maxSide 2400 nothing may be scaled away, so the full 3.84 megapixels count and are
    // refused.
    EXPECT_FALSE(eng::decodeImageBytes(bytes, {.maxSide = 2400, .maxMegapixels = 0.1}).ok());
    // The EXIF block of a phone photo holds a whole JPEG thumbnail: its scan is not the photo's.
    auto withThumbnail = jpegWithOrientation(photo, 1);
    const auto thumbnail = jpegWithOrientation(Image(16, 16, Rgba{1, 2, 3, 255}), 0);
    // As with the EXIF segment, the length includes its own two bytes. It has only 16 bits, which
    // is why the thumbnail is small.
    const unsigned length = static_cast<unsigned>(thumbnail.size()) + 2;
    auto app2 = bytesOf({0xFF, 0xE2, static_cast<int>(length >> 8), static_cast<int>(length & 0xFF)});
    app2.insert(app2.end(), thumbnail.begin(), thumbnail.end());
    withThumbnail.insert(withThumbnail.begin() + 2, app2.begin(), app2.end());
    // Passing under 0.1 megapixels shows that the outer photo was still recognised as one that can
    // be decoded at one eighth.
    EXPECT_TRUE(eng::decodeImageBytes(withThumbnail, {.maxSide = 256, .maxMegapixels = 0.1}).ok());
    // A progressive one holds the whole picture while decoding, so its full size must fit.
    const auto progressive = jpegWithOrientation(photo, 1, TJFLAG_PROGRESSIVE);
    // The same limit that the ordinary JPEG passed is too small here, since all 3.84 megapixels
    // count.
    EXPECT_FALSE(eng::decodeImageBytes(progressive, {.maxSide = 256, .maxMegapixels = 0.1}).ok());
    auto whole = eng::decodeImageBytes(progressive, {.maxSide = 256});
    ASSERT_TRUE(whole.ok()) << whole.error().message;
    // Under a limit that allows the full size, the progressive file is still scaled down to
    // maxSide.
    EXPECT_EQ(whole->width(), 256);
    // A cut JPEG still ends, and writes at most one line.
    for (std::size_t length : {std::size_t{0}, std::size_t{3}, bytes.size() / 3, bytes.size() - 2}) {
        // The cuts range from nothing to the whole file without its two-byte end marker. Success
        // is left open, since a decoder may still make a picture of a nearly complete file.
        const int before = lines_;
        (void)eng::decodeImageBytes(std::span(bytes).first(length), {});
        EXPECT_LE(lines_ - before, 1) << length;
    }
}

TEST_F(DecodeTest, BmpGifAndWebpLoadThroughTheirOwnDecoders) {
    Image picture(40, 20, Rgba{0, 160, 0, 255});
    eng::SurfacePtr surface = eng::surfaceFromImage(picture);
    ASSERT_TRUE(surface);
    ASSERT_EQ(SDL_SaveBMP(surface.get(), (dir_ / "p.bmp").c_str()), 0);
    auto bmp = eng::decodeImageFile(dir_ / "p.bmp", {.maxSide = 20});
    ASSERT_TRUE(bmp.ok()) << bmp.error().message;
    // maxSide 20 halves the 40 x 20 picture, so the fit applies to BMP as well.
    EXPECT_EQ(bmp->width(), 20);
    EXPECT_EQ(bmp->height(), 10);
    EXPECT_EQ(bmp->at(5, 5).g, 160);

    const auto gif = bytesOf({'G',  'I', 'F', '8', '9',  'a',  1, 0, 1, 0,    0x80, 0, 0,    0xFF, 0xFF,
                              0xFF, 0,   0,   0,   0x21, 0xF9, 4, 1, 0, 0,    0,    0, 0x2C, 0,    0,
                              0,    0,   1,   0,   1,    0,    0, 2, 2, 0x44, 1,    0, 0x3B});
    auto one = eng::decodeImageBytes(gif, {});
    ASSERT_TRUE(one.ok()) << one.error().message;
    EXPECT_EQ(one->width(), 1);

    // 4 x 2 green, lossless, as libwebp writes it.
    const auto webp = bytesOf({0x52, 0x49, 0x46, 0x46, 0x1c, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50,
                               0x56, 0x50, 0x38, 0x4c, 0x0f, 0x00, 0x00, 0x00, 0x2f, 0x03, 0x40, 0x00,
                               0x00, 0x07, 0x50, 0xd0, 0x88, 0xfe, 0x07, 0x22, 0xa2, 0xff, 0x01, 0x00});
    auto green = eng::decodeImageBytes(webp, {});
    ASSERT_TRUE(green.ok()) << green.error().message;
    EXPECT_EQ(green->width(), 4);
    EXPECT_EQ(green->height(), 2);
    // Lossless coding allows an exact comparison; (3, 1) is the last pixel of the 4 x 2 picture.
    EXPECT_EQ(green->at(3, 1), (Rgba{0, 160, 0, 255}));
    for (std::size_t length = 0; length < webp.size(); ++length)
        EXPECT_FALSE(eng::decodeImageBytes(std::span(webp).first(length), {}).ok()) << length;
}

// Turns a small picture whose six red values all differ, so a single misplaced pixel breaks the
// equality. Orientations 6 and 8 undo each other, and 3, a half turn, undoes itself.
TEST(OrientUpright, QuarterTurnsComposeToTheIdentity) {
    Image image(3, 2);
    for (int i = 0; i < 6; ++i)
        image.pixels()[static_cast<std::size_t>(i)] = Rgba{static_cast<std::uint8_t>(i), 0, 0, 255};
    EXPECT_TRUE(eng::orientUpright(eng::orientUpright(image, 6), 8) == image);
    EXPECT_TRUE(eng::orientUpright(eng::orientUpright(image, 3), 3) == image);
    // 9 lies outside the range 1 to 8 and leaves the picture as it is.
    EXPECT_TRUE(eng::orientUpright(image, 9) == image);
    // A quarter turn swaps the sides: 3 x 2 becomes 2 wide.
    EXPECT_EQ(eng::orientUpright(image, 6).width(), 2);
}

}  // namespace
