#include "engine/video/detail/ffmpeg_log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string_view>

#include "engine/core/log.h"

extern "C" {
#include <libavutil/log.h>
}

namespace eng::detail {

namespace {

// The file the calling thread is working for; FFmpeg's callback has no other way to know.
thread_local FfmpegFileLog* current = nullptr;

void onFfmpegLog(void* context, int level, const char* format, va_list args) {
    FfmpegFileLog* file = current;
    if (!file || level > AV_LOG_WARNING || file->spoke) return;
    char line[512];
    int prefix = 0;  // FFmpeg's own prefix carries an address; the part's name is enough
    va_list copy;
    va_copy(copy, args);
    av_log_format_line2(context, level, format, copy, line, sizeof line, &prefix);
    va_end(copy);
    std::string_view text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    if (text.empty()) return;
    file->spoke = true;
    const AVClass* part = context ? *static_cast<const AVClass* const*>(context) : nullptr;
    file->first = part && part->item_name ? std::string(part->item_name(context)) + ": " : std::string();
    file->first += text;
    logWarning("video: ", file->name, ": ", file->first);
}

}  // namespace

FfmpegLogScope::FfmpegLogScope(FfmpegFileLog& file) : previous_(current) {
    current = &file;
}

FfmpegLogScope::~FfmpegLogScope() {
    current = previous_;
}

void installFfmpegLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_WARNING);
        av_log_set_callback(onFfmpegLog);
    });
}

}  // namespace eng::detail
