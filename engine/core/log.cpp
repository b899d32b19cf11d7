/*
 * Holds the process-wide sink and the minimum level. Swapping the sink and writing through it
 * share one mutex, so a sink is not replaced in the middle of a line; the level is atomic and read
 * without that lock.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& sink() {
    static LogSink s;
    return s;
}
std::atomic<LogLevel> minimumLevel{LogLevel::Info};

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

LogSink setLogSink(LogSink s) {
    std::lock_guard lock(sinkMutex());
    LogSink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

void setLogLevel(LogLevel minimum) {
    minimumLevel = minimum;
}
LogLevel logLevel() {
    return minimumLevel;
}

void writeLog(LogLevel level, std::string_view line) {
    // Held through the sink call, so a sink must not log or replace the sink itself: the mutex is
    // not recursive.
    std::lock_guard lock(sinkMutex());
    if (sink()) {
        sink()(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(line.size()), line.data());
}

}  // namespace eng
