// Renders every effect clip and music track into the packaged resources, with their indexes.
// Usage: audio_content --out <resources folder>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/audio/gen/content_index.h"
#include "tools/audio/synth/wav_writer.h"

namespace {

namespace fs = std::filesystem;

using Errors = std::vector<std::string>;

void collect(Errors& errors, const std::optional<synth::WavError>& error) {
    if (error) errors.push_back(error->message);
}

Errors writeSounds(const fs::path& out) {
    Errors errors;
    for (const audiogen::SoundClip& clip : audiogen::soundClips()) {
        collect(errors,
                synth::writeWav(out / audiogen::soundClipPath(clip), audiogen::renderSoundClip(clip)));
    }
    return errors;
}

Errors writeTrack(const fs::path& out, const audiogen::MusicTrack& track) {
    Errors errors;
    collect(errors, synth::writeWav(out / audiogen::musicClipPath(track), track.render()));
    return errors;
}

bool writeJson(const fs::path& path, const nlohmann::json& json) {
    std::ofstream file(path, std::ios::trunc);
    file << json.dump(2) << '\n';
    if (!file) {
        std::cerr << "audio_content: cannot write " << path << '\n';
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string_view(argv[1]) != "--out") {
        std::cerr << "usage: audio_content --out <resources folder>\n";
        return 2;
    }
    const fs::path out = argv[2];
    std::error_code error;
    fs::create_directories(out / audiogen::kMusicFolder, error);
    if (error) {
        std::cerr << "audio_content: cannot create " << (out / audiogen::kMusicFolder) << ": "
                  << error.message() << '\n';
        return 1;
    }
    // The indexes are the build's outputs: drop stale ones first so a failed run leaves none and
    // the next build tries again.
    fs::remove(out / audiogen::kSoundIndexFile, error);
    fs::remove(out / audiogen::kMusicListFile, error);

    // Every clip and track renders independently of the others, so they run side by side; no
    // output depends on the order in which they finish.
    std::vector<std::future<Errors>> jobs;
    jobs.push_back(std::async(std::launch::async, writeSounds, out));
    for (const audiogen::MusicTrack& track : audiogen::musicTracks()) {
        jobs.push_back(std::async(std::launch::async, writeTrack, out, std::cref(track)));
    }
    bool ok = true;
    for (std::future<Errors>& job : jobs) {
        for (const std::string& message : job.get()) {
            std::cerr << "audio_content: " << message << '\n';
            ok = false;
        }
    }
    if (!ok) return 1;

    const auto& clips = audiogen::soundClips();
    const auto& tracks = audiogen::musicTracks();
    if (!writeJson(out / audiogen::kMusicListFile, audiogen::musicList(tracks))) return 1;
    if (!writeJson(out / audiogen::kSoundIndexFile, audiogen::soundIndex(clips, tracks))) return 1;
    return 0;
}
