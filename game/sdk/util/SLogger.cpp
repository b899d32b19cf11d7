/*
 * Turns a message into a tagged and optionally coloured line, writes it to the engine log at the
 * level its priority selects, then hands the same line to the subscribers. FinalLog drives this,
 * with ContructFinalString building the line through Format. The subscriber list and its token
 * counter sit behind one mutex; adding and removing build a new list and swap the pointer, so a
 * line being delivered keeps the list it started with.
 */
#include "game/sdk/util/SLogger.h"

#include <mutex>

#include "engine/core/log.h"

namespace decider {
namespace {

struct Subscriber {
    int token;
    SLogger::LogHandler handler;
};
using SubscriberList = std::vector<Subscriber>;

// OnLog's subscribers: an immutable list swapped whole, so a log line never waits on a writer.
struct OnLogState {
    std::mutex writeMutex;
    std::shared_ptr<const SubscriberList> list = std::make_shared<SubscriberList>();
    int nextToken = 1;
};

// Built on first use, so a subscription made during another file's static initialisation still
// finds a constructed state.
OnLogState& onLog() {
    static OnLogState s;
    return s;
}

const char* channelColour(Channel c) {
    switch (c) {
        case Channel::Tessarin:
            return "green";
        case Channel::Other:
            return "lightblue";
    }
    // Only a value outside the enum gets here; ContructFinalString takes the null as its cue to
    // log an error and use black.
    return nullptr;
}

const char* priorityColour(Priority p) {
    switch (p) {
        case Priority::Info:
            return "black";
        case Priority::Warning:
            return "orange";
        case Priority::Error:
        case Priority::FatalError:
            return "red";
    }
    return "black";
}

}  // namespace

const char* ChannelName(Channel c) {
    switch (c) {
        case Channel::Tessarin:
            return "Tessarin";
        case Channel::Other:
            return "Other";
    }
    return "Unknown";
}

std::string SLogger::Format(const std::string& message, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '{') {
            // The test on close leaves an empty {} as text, and the limit of five digits keeps
            // stoul within range. With args x and y, "a {1} {7}" becomes "a y {7}".
            const auto close = message.find('}', i);
            if (close != std::string::npos && close > i + 1) {
                const std::string digits = message.substr(i + 1, close - i - 1);
                if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() < 6) {
                    const auto index = static_cast<std::size_t>(std::stoul(digits));
                    if (index < args.size()) {
                        out += args[index];
                        // The loop's increment then steps past the brace. Inserted text is not
                        // scanned again, so braces inside an argument stay literal.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += message[i];
    }
    return out;
}

std::string SLogger::ContructFinalString(Channel channel, Priority priority, const std::string& message,
                                         bool shouldColour) {
    const char* pColour = priorityColour(priority);
    const char* cColour = channelColour(channel);
    if (!cColour) {
        eng::logError(Format("Please add colour for channel {0}",
                             {std::to_string(static_cast<std::uint32_t>(channel))}));
        cColour = "black";
    }
    if (shouldColour)
        return Format("<b><color={0}>[{1}] </color></b> <color={2}>{3}</color>",
                      {cColour, ChannelName(channel), pColour, message});
    return Format("[{0}] {1}", {ChannelName(channel), message});
}

void SLogger::FinalLog(Channel channel, Priority priority, const std::string& message) {
    const std::string line =
        ContructFinalString(channel, priority, message, priority != Priority::FatalError);
    switch (priority) {
        case Priority::Error:
        case Priority::FatalError:
            eng::logError(line);
            break;
        case Priority::Warning:
            eng::logWarning(line);
            break;
        case Priority::Info:
            eng::logInfo(line);
            break;
    }
    std::shared_ptr<const SubscriberList> list;
    {
        // Held just for the pointer copy: a handler may then call AddOnLog or RemoveOnLog without
        // deadlocking on this mutex. Such a change counts from the next line, so a handler removed
        // during delivery can still receive this one.
        std::lock_guard lock(onLog().writeMutex);
        list = onLog().list;
    }
    for (const auto& s : *list) s.handler(channel, priority, line);
}

int SLogger::AddOnLog(LogHandler handler) {
    std::lock_guard lock(onLog().writeMutex);
    auto next = std::make_shared<SubscriberList>(*onLog().list);
    const int token = onLog().nextToken++;
    next->push_back({token, std::move(handler)});
    onLog().list = std::move(next);
    return token;
}

void SLogger::RemoveOnLog(int token) {
    std::lock_guard lock(onLog().writeMutex);
    // An unknown token leaves a list with the same subscribers.
    auto next = std::make_shared<SubscriberList>();
    for (const auto& s : *onLog().list)
        if (s.token != token) next->push_back(s);
    onLog().list = std::move(next);
}

}  // namespace decider
