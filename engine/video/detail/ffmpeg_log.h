// FFmpeg's log, routed into ours: at most one line per file. FFmpeg logs through one
// process-wide callback, so each call into it on behalf of a file runs inside a LogScope on
// the calling thread; lines outside any scope (FFmpeg's own threads, which our decoders do not
// start) are dropped.
#pragma once

#include <string>

namespace eng::detail {

// What one file has said through FFmpeg so far. Lives as long as the file is open.
struct FfmpegFileLog {
    std::string name;
    bool spoke = false;
    std::string first;  // FFmpeg's first warning or error for this file, kept for error texts
};

class FfmpegLogScope {
public:
    explicit FfmpegLogScope(FfmpegFileLog& file);
    ~FfmpegLogScope();
    FfmpegLogScope(const FfmpegLogScope&) = delete;
    FfmpegLogScope& operator=(const FfmpegLogScope&) = delete;

private:
    FfmpegFileLog* previous_;
};

// Installs the callback once per process; cheap after the first call.
void installFfmpegLog();

}  // namespace eng::detail
