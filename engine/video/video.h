// engine/video: MP4 clips. ClipPlayer plays one into a texture (looping, silent, decoded on a
// worker, timed by the caller's clock); VideoDecoder reads frames in order on any one thread;
// VideoEncoder writes frames as H.264 in MP4. Decoding checks a clip against VideoLimits
// before anything is decoded, and FFmpeg says at most one log line per file.
#pragma once

#include "engine/video/clip_player.h"
#include "engine/video/sound_mix.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_encoder.h"
#include "engine/video/video_info.h"
