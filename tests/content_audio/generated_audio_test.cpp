// The clips and tracks the build generated: present, in the format the mixer opens, audible,
// unclipped, and (for music) loopable without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "tests/content_audio/wav_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path kResources = DECIDER_AUDIO_RESOURCES;

// A file that cannot be opened gives null and malformed text gives a discarded value. Neither is
// an object or an array, so the is_object and is_array assertions in the tests cover both cases.
nlohmann::json readJson(const fs::path& path) {
    std::ifstream file(path);
    if (!file) return nullptr;
    return nlohmann::json::parse(file, nullptr, false);
}

// A failed read is recorded as a test failure, and a default WavFile is returned so that the
// caller can carry on.
WavFile loadWav(const std::string& resourcePath) {
    std::string error;
    std::optional<WavFile> wav = readWav(kResources / resourcePath, error);
    EXPECT_TRUE(wav.has_value()) << resourcePath << ": " << error;
    return wav.value_or(WavFile{});
}

int peakOf(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    // Widening to int lets -32768 give 32768, which a 16-bit sample cannot hold. The result is in
    // sample units, and 0 for an empty channel.
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

double rmsOf(const std::vector<std::int16_t>& samples) {
    double sum = 0.0;
    for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
    // Unlike the peak, this is a fraction of full scale: a constant level of 328 gives about 0.01.
    // Empty input returns 0 instead of dividing by zero.
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
}

// What every clip and track must be: the mixer's rate and sample format, clearly audible, and
// short of full scale everywhere (a sample at +-32767/-32768 means the render clipped).
void expectPlayable(const WavFile& wav) {
    EXPECT_EQ(wav.sampleRate, 44100);
    EXPECT_EQ(wav.bitsPerSample, 16);
    ASSERT_GT(wav.frames(), 0u);
    for (const auto& channel : wav.samples) {
        // Each channel is judged alone, so a silent side fails even when the other is loud. The
        // division is an integer one, so the quietest accepted peak is 3277.
        const int peak = peakOf(channel);
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_GT(peak, 32768 / 10) << "peak below -20 dBFS";
        EXPECT_GT(rmsOf(channel), 0.01) << "RMS below -40 dBFS";
    }
}

class GeneratedAudio : public ::testing::Test {
protected:
    // Loaded once for the suite. If loading fails the value is not an object, which is why the
    // tests assert is_object before using at().
    static void SetUpTestSuite() { index_ = readJson(kResources / "Sounds/sounds.json"); }
    static nlohmann::json index_;
};
nlohmann::json GeneratedAudio::index_;

TEST_F(GeneratedAudio, IndexNamesEverySoundIdOnceWithAFile) {
    // The values are not consecutive: 5 and 12 to 39 are absent. An entry added to the index must
    // be added here too, or the map comparison at the end fails.
    const std::map<std::string, int> expected = {
        {"Sound_Button", 0},        {"Sound_Unbox_Reward", 1}, {"Sound_GetReward", 2}, {"Sound_Noti", 3},
        {"Sound_Error", 4},         {"Sound_Count", 6},        {"Sound_Go", 7},        {"Sound_Ball_Hit", 8},
        {"Sound_Ball_Hit_Ball", 9}, {"Sound_TimeOut", 10},     {"Sound_Own_Goal", 11}, {"Sound_Goal", 40},
        {"Sound_Goal_2", 41},       {"Sound_Goal_3", 42},      {"Sound_Goal_4", 43},   {"Sound_Goal_5", 44},
    };
    ASSERT_TRUE(index_.is_object()) << "missing or unreadable Sounds/sounds.json";
    std::map<std::string, int> found;
    std::set<std::string> files;
    for (const auto& entry : index_.at("sounds")) {
        const std::string name = entry.at("SoundName");
        EXPECT_TRUE(found.emplace(name, entry.at("Value").get<int>()).second) << name << " listed twice";
        const std::string file = entry.at("AudioClip");
        // Two ids may not share a clip, so a copied entry whose file name was left unchanged is
        // caught.
        EXPECT_TRUE(files.insert(file).second) << file << " used by two ids";
        EXPECT_TRUE(fs::is_regular_file(kResources / file)) << file;
    }
    EXPECT_EQ(found, expected);
}

TEST_F(GeneratedAudio, EveryClipIsPlayableAndStartsAndEndsOnSilence) {
    ASSERT_TRUE(index_.is_object());
    for (const auto& entry : index_.at("sounds")) {
        const std::string file = entry.at("AudioClip");
        SCOPED_TRACE(file);
        const WavFile wav = loadWav(file);
        expectPlayable(wav);
        EXPECT_LE(wav.seconds(), 6.0) << "an effect clip, not a track";
        // A clip cut off mid-sound clicks when it starts or stops.
        for (const auto& channel : wav.samples) {
            // front() and back() are undefined on an empty vector, so this check has to come
            // first.
            ASSERT_FALSE(channel.empty());
            // 100 out of 32768 is about 0.3 percent of full scale, or roughly -50 dBFS.
            EXPECT_LE(std::abs(channel.front()), 100);
            EXPECT_LE(std::abs(channel.back()), 100);
        }
    }
}

TEST_F(GeneratedAudio, TheFiveGoalCheersDiffer) {
    ASSERT_TRUE(index_.is_object());
    std::vector<std::vector<std::int16_t>> cheers;
    for (const auto& entry : index_.at("sounds")) {
        const int value = entry.at("Value");
        // The cheers are picked by value, 40 to 44, not by name. Comparing the first channel is
        // enough to tell two clips apart.
        if (value >= 40 && value <= 44) cheers.push_back(loadWav(entry.at("AudioClip")).samples.at(0));
    }
    ASSERT_EQ(cheers.size(), 5u);
    // Starting b after a visits each unordered pair once, which makes 10 comparisons for 5 clips.
    for (std::size_t a = 0; a < cheers.size(); ++a) {
        for (std::size_t b = a + 1; b < cheers.size(); ++b)
            EXPECT_NE(cheers[a], cheers[b]) << a << " vs " << b;
    }
}

TEST_F(GeneratedAudio, MusicListHasNamedLoudnessBalancedTracks) {
    ASSERT_TRUE(index_.is_object());
    const nlohmann::json list = readJson(kResources / "Sounds/Music/musics.json");
    ASSERT_TRUE(list.is_array()) << "missing or unreadable Sounds/Music/musics.json";
    // The track list is stored twice, in its own file and inside the sound index. Both copies must
    // agree, including the order of the tracks.
    EXPECT_EQ(list, index_.at("musics"));
    EXPECT_GE(list.size(), 3u);
    std::set<std::string> names;
    for (const auto& track : list) {
        const std::string name = track.at("Name");
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << name << " listed twice";
        const double volume = track.at("Volume");
        // Zero is excluded because it would mute the track, while 1.0 is still allowed.
        EXPECT_GT(volume, 0.0) << name;
        EXPECT_LE(volume, 1.0) << name;
        EXPECT_TRUE(fs::is_regular_file(kResources / track.at("AudioClip").get<std::string>())) << name;
    }
}

TEST_F(GeneratedAudio, TracksLastHalfAMinuteToNinetySecondsAndLoopWithoutAClick) {
    const nlohmann::json list = readJson(kResources / "Sounds/Music/musics.json");
    ASSERT_TRUE(list.is_array());
    for (const auto& track : list) {
        const std::string file = track.at("AudioClip");
        SCOPED_TRACE(file);
        const WavFile wav = loadWav(file);
        expectPlayable(wav);
        EXPECT_GE(wav.seconds(), 30.0);
        EXPECT_LE(wav.seconds(), 90.0);
        for (const auto& channel : wav.samples) {
            // Every voice starts from zero, so at a seamless join the step from the last sample
            // to the first is one more step of the sound already playing: about the size of the
            // steps just before it. A cut tail or a restarted echo jumps several times further.
            constexpr std::size_t kLeadIn = 128;
            // The loop below starts kLeadIn samples before the end and also reads the sample
            // before that one, so a shorter channel would be indexed out of range.
            ASSERT_GT(channel.size(), kLeadIn + 1);
            double sum = 0.0;
            for (std::size_t i = channel.size() - kLeadIn; i < channel.size(); ++i) {
                // The samples are promoted to int before subtracting, so even a jump across the
                // full range does not overflow.
                sum += std::abs(channel[i] - channel[i - 1]);
            }
            const double leadInStep = sum / kLeadIn;
            const double seam = std::abs(channel.front() - channel.back());
            // The limit scales with the sound at the end of the track: steps averaging 50 allow a
            // seam of 202. The added 2 keeps a track that ends in near silence from needing a
            // perfect match.
            EXPECT_LE(seam, 4.0 * leadInStep + 2.0)
                << "seam jump " << seam << ", steps before it " << leadInStep;
        }
    }
}

}  // namespace
