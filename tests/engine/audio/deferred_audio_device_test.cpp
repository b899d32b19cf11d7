// The stand-in device of the window app's first frames: clips made before the sound device
// opened still play on it afterwards, and voices stay on the device they started on.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"

namespace {

using Bytes = std::vector<std::byte>;

// A mono 16-bit PCM WAV of `frames` silent frames at 22050 Hz.
Bytes wav(int frames) {
    Bytes out;
    auto put = [&](const char* text) {
        for (; *text; ++text) out.push_back(std::byte(*text));
    };
    auto le = [&](std::uint32_t v, int size) {
        for (int i = 0; i < size; ++i) out.push_back(std::byte((v >> (8 * i)) & 0xFF));
    };
    // Mono 16-bit, so 2 bytes per frame; 11025 frames make 22050 bytes.
    const auto data = static_cast<std::uint32_t>(frames * 2);
    put("RIFF");
    le(36 + data, 4);
    put("WAVEfmt ");
    // In order: format chunk size, PCM tag, one channel, rate, byte rate (22050 * 2), block size
    // and bits per sample.
    le(16, 4), le(1, 2), le(1, 2), le(22050, 4), le(44100, 4), le(2, 2), le(16, 2);
    put("data");
    le(data, 4);
    // The added bytes are zero, which is silence in signed 16-bit PCM.
    out.resize(out.size() + data);
    return out;
}

TEST(DeferredAudioDevice, ClipsMadeBeforeTheDeviceOpenedPlayOnIt) {
    eng::Clock clock;
    eng::DeferredAudioDevice device(clock);
    const Bytes bytes = wav(11025);  // 0.5 s
    auto early = device.decodeClip(bytes, "beep");
    ASSERT_TRUE(early.ok()) << early.error().message;
    EXPECT_DOUBLE_EQ(early.value()->length(), 0.5);
    EXPECT_EQ(device.kind(), "deferred");

    // Looped, so that only the stop() below can end this voice.
    const eng::VoiceId silent = device.play(*early.value(), 1, true);
    EXPECT_TRUE(device.isActive(silent));

    auto owned = std::make_unique<eng::RecordingAudioDevice>(clock);
    // Taken before the move. The deferred device owns the recorder afterwards and keeps this
    // reference valid.
    eng::RecordingAudioDevice& real = *owned;
    device.attach(std::move(owned));
    EXPECT_EQ(device.kind(), "recording");
    EXPECT_TRUE(device.isActive(silent)) << "a voice stays where it started";
    device.stop(silent);
    EXPECT_FALSE(device.isActive(silent));
    EXPECT_TRUE(real.events().empty());

    // The clip was decoded before attach(), yet it now plays on the recorder.
    const eng::VoiceId heard = device.play(*early.value(), 0.5f, false);
    ASSERT_NE(heard, eng::kNoVoice);
    EXPECT_NE(heard, silent) << "ids are never reused";
    ASSERT_EQ(real.playsOf("beep").size(), 1u);
    device.pause(heard);
    EXPECT_TRUE(device.isPaused(heard));
    device.setVolume(heard, 0.25f);
    device.resume(heard);
    EXPECT_EQ(real.events().size(), 4u) << "play, pause, volume, resume";

    // Decoding keeps working after attach(), and the new clip reaches the recorder as well.
    auto late = device.decodeClip(bytes, "late");
    ASSERT_TRUE(late.ok());
    device.play(*late.value(), 1, false);
    EXPECT_EQ(real.playsOf("late").size(), 1u);
}

TEST(DeferredAudioDevice, BadFilesAreRefusedBeforeTheDeviceOpens) {
    eng::Clock clock;
    eng::DeferredAudioDevice device(clock);
    Bytes cut = wav(100);
    // 20 bytes end right after the format chunk's size field, before its first value.
    cut.resize(20);
    EXPECT_FALSE(device.decodeClip(cut, "cut").ok());
    // An id that was never handed out counts as not active.
    EXPECT_FALSE(device.isActive(12345));
}

}  // namespace
