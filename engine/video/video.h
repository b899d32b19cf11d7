// engine/video: MP4 clips. VideoDecoder reads a clip's frames in order on any one thread,
// after checking the clip against VideoLimits; FFmpeg says at most one log line per file.
#pragma once

#include "engine/video/video_decoder.h"
#include "engine/video/video_info.h"
