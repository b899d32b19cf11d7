// Clips from files: a WAV written here goes through the real SDL_mixer path (dummy driver, or
// the silent fallback where even that cannot open), and broken files are refused by every
// device alike.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/clip_probe.h"
#include "engine/core/core.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::byte>;

void put(Bytes& out, std::string_view text) {
    for (char c : text) out.push_back(std::byte(c));
}
// Writes the low `size` bytes, lowest first, and drops higher bits: 0xFC00 with size 2 becomes 00
// FC.
void putLe(Bytes& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(std::byte((value >> (8 * i)) & 0xFF));
}

// A PCM WAV of `frames` frames of a quiet square wave.
Bytes wav(int rate, int channels, int bits, int frames, int formatTag = 1) {
    // With 0 channels this is 0 and no sample data follows, which the "WAV without channels" case
    // below uses.
    const int blockAlign = channels * bits / 8;
    const auto dataBytes = static_cast<std::uint64_t>(frames) * static_cast<std::uint64_t>(blockAlign);
    Bytes out;
    put(out, "RIFF");
    // The 36 is 4 bytes of "WAVE", 24 of format chunk and 8 of data chunk header. For 11025 mono
    // 16-bit frames the field holds 36 + 22050 = 22086.
    putLe(out, 36 + dataBytes, 4);
    put(out, "WAVEfmt ");
    putLe(out, 16, 4);
    putLe(out, static_cast<std::uint64_t>(formatTag), 2);
    putLe(out, static_cast<std::uint64_t>(channels), 2);
    putLe(out, static_cast<std::uint64_t>(rate), 4);
    putLe(out, static_cast<std::uint64_t>(rate * blockAlign), 4);
    putLe(out, static_cast<std::uint64_t>(blockAlign), 2);
    putLe(out, static_cast<std::uint64_t>(bits), 2);
    put(out, "data");
    putLe(out, dataBytes, 4);
    // The sign flips every 50 frames, between 0xFC00, which is -1024 as a signed 16-bit sample,
    // and 0x0400, which is 1024. At 22050 Hz a period of 100 frames makes a tone of 220.5 Hz.
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) putLe(out, (f / 50) % 2 ? 0x0400 : 0xFC00, bits / 8);
    return out;
}

// One Ogg page holding `body` whole (bodies here stay under 255 bytes: one lacing value).
Bytes oggPage(std::uint64_t granule, std::uint8_t headerType, const Bytes& body) {
    Bytes out;
    put(out, "OggS");
    out.push_back(std::byte{0});
    out.push_back(std::byte{headerType});
    // For Vorbis the granule is the sample position reached at the end of the page, and a clip's
    // length is worked out from it.
    putLe(out, granule, 8);
    putLe(out, 0x1234, 4);  // serial
    putLe(out, 0, 4);       // sequence
    putLe(out, 0, 4);       // checksum, not read
    // One segment, whose length is the single byte after it. A longer body would need more lacing
    // values than this writes.
    out.push_back(std::byte{1});
    out.push_back(std::byte(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Builds the Vorbis identification packet: type and name, version, channels, rate, bit rates,
// block sizes and a framing bit. It comes to 30 bytes, so it fits the single lacing value of
// oggPage().
Bytes vorbisIdent(int channels, std::uint32_t rate) {
    Bytes b;
    b.push_back(std::byte{1});
    put(b, "vorbis");
    putLe(b, 0, 4);
    b.push_back(std::byte(channels));
    putLe(b, rate, 4);
    for (int i = 0; i < 3; ++i) putLe(b, 0, 4);  // bit rates
    b.push_back(std::byte{0xB8});
    b.push_back(std::byte{1});
    return b;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Takes its argument by value, so the caller's bytes stay whole and only the returned copy is
// shortened.
Bytes cutTo(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

Bytes text(std::string_view s) {
    Bytes out;
    put(out, s);
    return out;
}

// Gives each test a temporary directory of its own and counts the log messages of level Warning or
// higher.
class ClipLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown() has to put the previous sink back before
        // the fixture is gone.
        previous_ = eng::setLogSink([this](eng::LogLevel level, std::string_view) {
            if (level >= eng::LogLevel::Warning) ++warnings_;
        });
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        dir_ = fs::temp_directory_path() / ("decider_audio_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        eng::setLogSink(previous_);
    }

    // Writing the same name again replaces the old content. The stream closes on return, so the
    // file is complete when the caller loads it.
    fs::path write(const std::string& name, const Bytes& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    int warnings_ = 0;
    fs::path dir_;

private:
    eng::LogSink previous_;
};

TEST_F(ClipLoadingTest, AWavLoadsAndPlaysThroughTheOpenedDevice) {
    const fs::path file = write("beep.wav", wav(22050, 1, 16, 11025));  // 0.5 s
    // Declared outside the block so that it outlives the world and the device that loaded it.
    eng::ClipRef clip;
    {
        eng::World world;
        auto& audio = world.addSystem<eng::AudioSystem>(
            world, eng::openAudioDevice(world.clock(), {.driver = "dummy"}));
        const std::string_view kind = audio.device().kind();
        // Either kind will do, since a machine may be unable to open the mixer. The steps below
        // have to hold on both.
        EXPECT_TRUE(kind == "sdl_mixer" || kind == "silent") << kind;

        auto loaded = audio.loadClip(file);
        ASSERT_TRUE(loaded) << loaded.error().message;
        clip = loaded.value();
        EXPECT_EQ(clip->name(), "beep");
        // 11025 frames at 22050 Hz are 0.5 s, and whichever device opened has to come within 5 ms
        // of that.
        EXPECT_NEAR(clip->length(), 0.5, 0.005);

        auto* source = world.createObject("player")->addComponent<eng::AudioSource>();
        source->setClip(clip);
        source->setLoop(true);  // a loop cannot end on its own while the test looks at it
        source->play();
        EXPECT_TRUE(source->isPlaying());
        source->setVolume(0.3f);
        source->pause();
        EXPECT_TRUE(source->isPaused());
        EXPECT_FALSE(source->isPlaying());
        source->resume();
        EXPECT_TRUE(source->isPlaying());
        source->playOneShot(clip, 0.5f);
        source->stop();
        EXPECT_FALSE(source->isPlaying());

        // A clip without samples is timed by silent devices and skipped by the mixer, never a crash.
        source->playOneShot(eng::AudioClip::silent("nothing", 1.0));
    }
    // The clip outlived its device; releasing it now must still be safe, and must let go of
    // the mixer so the next device can open it.
    clip.reset();
    eng::Clock clock;
    auto next = eng::openAudioDevice(clock, {.driver = "dummy"});
    ASSERT_NE(next, nullptr);
    // Only the mixer has channels to protect, so the check is left out when the silent fallback
    // opened.
    if (next->kind() == "sdl_mixer") {
        // `next` is still alive here and holds the mixer, so a second open must fail.
        auto second = eng::openSdlMixerDevice({.driver = "dummy"});
        EXPECT_FALSE(second) << "two devices would share SDL_mixer's channels";
    }
}

TEST_F(ClipLoadingTest, BrokenFilesAreRefusedByEveryDevice) {
    // Each case breaks one thing. The header cut to 30 bytes ends inside the format chunk, whose
    // 16-byte body starts at byte 20, and the Ogg case is a well-formed page whose packet is not
    // Vorbis.
    const std::vector<std::pair<std::string, Bytes>> cases{
        {"empty", {}},
        {"text", text("this is not a sound file at all, just words")},
        {"unknown WAV encoding", wav(22050, 1, 16, 100, 0x7777)},
        {"WAV without channels", wav(22050, 0, 16, 100)},
        {"WAV header cut short", cutTo(wav(22050, 1, 16, 100), 30)},
        {"Ogg that is not Vorbis", oggPage(0, 2, text("OpusHead\x01\x02"))},
    };
    eng::Clock clock;
    std::vector<std::unique_ptr<eng::AudioDevice>> devices;
    devices.push_back(eng::openAudioDevice(clock, {.driver = "dummy"}));
    // The simulated device is tested next to whichever one opened, so the refusals are checked
    // even where no mixer is available.
    devices.push_back(std::make_unique<eng::SimulatedAudioDevice>(clock));
    for (auto& device : devices) {
        for (const auto& [name, bytes] : cases) {
            // Reset for each case, because every refused file has to log exactly one warning of
            // its own.
            warnings_ = 0;
            auto clip = eng::loadClipFile(*device, write("bad.wav", bytes));
            EXPECT_FALSE(clip) << device->kind() << ": " << name;
            EXPECT_EQ(warnings_, 1) << device->kind() << ": " << name;
        }
        EXPECT_FALSE(eng::loadClipFile(*device, dir_ / "missing.wav")) << device->kind();
    }
}

// The length is the last page's granule divided by the rate: 88200 / 44100 = 2.0 s. Taking the
// middle page instead would give 66150 / 44100 = 1.5 s.
TEST(ClipProbe, OggVorbisLengthComesFromTheLastPageOfTheStream) {
    const Bytes ident = oggPage(0, 0x02, vorbisIdent(2, 44100));
    const Bytes middle = oggPage(66150, 0, text("audio"));
    // A granule with all bits set marks a page on which no packet ends, so it says nothing about
    // the length. Put last in the stream, it must be passed over.
    const Bytes unfinished = oggPage(~std::uint64_t{0}, 0, text("no packet ends here"));
    const Bytes last = oggPage(88200, 0x04, text("end"));

    auto length = eng::probeClipLength(concat({ident, middle, last, unfinished}));
    ASSERT_TRUE(length) << length.error().message;
    EXPECT_DOUBLE_EQ(length.value(), 2.0);

    Bytes cut = concat({ident, middle, last});
    // The last page now lacks 2 bytes of its body. The probe must refuse the stream rather than
    // fall back to the middle page's 1.5 s.
    cut.resize(cut.size() - 2);
    EXPECT_FALSE(eng::probeClipLength(cut));
    // A rate of 0 leaves nothing to divide the granule by, so it is an error and not a length.
    EXPECT_FALSE(eng::probeClipLength(concat({oggPage(0, 0x02, vorbisIdent(2, 0)), last})));
    EXPECT_FALSE(eng::probeClipLength(concat({ident, text("garbage after the stream")})));

    eng::Clock clock;
    eng::SimulatedAudioDevice silent(clock);
    // The same reading through a device: without the middle page, the clip still gets 2.0 s from
    // its last page.
    auto clip = silent.decodeClip(concat({ident, last}), "track");
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip.value()->length(), 2.0);
}

}  // namespace
