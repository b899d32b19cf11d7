// engine/video: MP4 clips. ClipPlayer plays one into a texture (looping, silent, decoded on a
// worker, timed by the caller's clock); VideoDecoder reads frames in order on any one thread.
// Both check a clip against VideoLimits before decoding it, and FFmpeg says at most one log
// line per file.
#pragma once

#include "engine/video/clip_player.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_info.h"
