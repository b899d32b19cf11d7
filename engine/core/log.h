// The engine log: one process-wide sink that every subsystem writes through.
// Lines go to stderr by default; tests and the app may install their own sink.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

// Called with each finished line; must be callable from any thread (the log locks around it).
using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces the sink and returns the previous one; an empty sink restores stderr.
LogSink setLogSink(LogSink sink);
// Lines below this level are dropped before formatting reaches the sink.
void setLogLevel(LogLevel minimum);
LogLevel logLevel();

void writeLog(LogLevel level, std::string_view line);

template <class... Parts>
void log(LogLevel level, const Parts&... parts) {
    if (level < logLevel()) return;
    std::ostringstream out;
    (out << ... << parts);
    writeLog(level, out.str());
}

template <class... Parts>
void logDebug(const Parts&... p) {
    log(LogLevel::Debug, p...);
}
template <class... Parts>
void logInfo(const Parts&... p) {
    log(LogLevel::Info, p...);
}
template <class... Parts>
void logWarning(const Parts&... p) {
    log(LogLevel::Warning, p...);
}
template <class... Parts>
void logError(const Parts&... p) {
    log(LogLevel::Error, p...);
}

}  // namespace eng
