// `decider video`: the match of a code rendered offscreen and written as an MP4 video with its
// sound track (app/match_video.h).
#pragma once

#include "app/match_video.h"
#include "boot/command_line.h"
#include "engine/core/result.h"

namespace app {

// The video command's own options, with the global ones folded in; an error names the bad one.
eng::Result<MatchVideoRequest> parseVideoOptions(const CommandLine& cl);

// `decider video ...`: 0 written; 1 the file could not be written or the match not played
// (nothing is left at FILE); 2 bad arguments (an unknown mode or music track included).
int runVideoCommand(const CommandLine& cl);

}  // namespace app
