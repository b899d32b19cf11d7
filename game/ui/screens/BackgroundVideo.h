// "Save video" of the result popup: what a match video is made from, the work that renders it
// in the background (a worker process the app provides through the platform), and the file
// name made from the typed names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace decider {

struct MatchVideoJob {
    int mode = 1;
    bool night = false;
    std::uint64_t seed = 0;
    int time = 45;
    bool swapped = false;           // the slots were exchanged for the match (a swapped replay)
    std::filesystem::path dataDir;  // whose participants play; read, never written
    std::filesystem::path out;
};

// A video being rendered. Dropping it stops the work and leaves nothing behind.
class BackgroundVideo {
public:
    virtual ~BackgroundVideo() = default;
    struct State {
        double progress = 0;  // 0..1
        bool finished = false;
        std::string error;  // when finished: "" saved, else why not
    };
    // Never waits. Main thread.
    virtual State poll() = 0;
};

// "Decider-<home>-<away>-<code>.mp4" (n from 2: "...-<code>-<n>.mp4") with the names made safe
// for a file name: no "/", "\", "..", control characters or broken UTF-8, at most 200 bytes in
// all, the names cut on a character boundary and the code always whole.
std::string MatchVideoFileName(const std::string& home, const std::string& away, const std::string& code,
                               int n = 1);

}  // namespace decider
