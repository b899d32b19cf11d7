// The in-house logger: channel tags and colour mark-up, the engine log underneath, and
// subscribers that see every final line.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SSingletonBasic.h"

namespace decider {

enum class Channel : std::uint32_t { Tessarin = 1, Other = 2 };
enum class Priority : int { Info = 0, Warning = 1, Error = 2, FatalError = 3 };

const char* ChannelName(Channel c);

class SLogger : public SSingletonBasic<SLogger> {
public:
    using LogHandler = std::function<void(Channel, Priority, const std::string&)>;
    static constexpr std::uint32_t kAllChannels = 4294967295u;

    void Init() override { SetChannels(kAllChannels); }

    static void ResetChannels() { m_Channels = kAllChannels; }
    static void SetChannels(std::uint32_t c) { m_Channels = c; }
    static void AddChannel(Channel c) { m_Channels |= static_cast<std::uint32_t>(c); }
    static void RemoveChannel(Channel c) { m_Channels &= ~static_cast<std::uint32_t>(c); }
    static void ToggleChannel(Channel c) { m_Channels ^= static_cast<std::uint32_t>(c); }
    static std::uint32_t Channels() { return m_Channels; }
    static bool IsChannelActive(Channel) { return true; }

    static void Log(const std::string& message) { FinalLog(Channel::Tessarin, Priority::Info, message); }
    static void Log(Channel channel, Priority priority, const std::string& message) {
        FinalLog(channel, priority, message);
    }
    static void Log(Channel channel, const std::string& message, const std::vector<std::string>& args) {
        FinalLog(channel, Priority::Info, Format(message, args));
    }
    static void Log(Channel channel, Priority priority, const std::string& message,
                    const std::vector<std::string>& args) {
        FinalLog(channel, priority, Format(message, args));
    }
    // The services' quiet form: writes nothing.
    static void Log(Channel, const std::string&) {}
    static void Assert(bool, const std::string&) {}

    // Subscribing is safe from any thread: the list is replaced, never changed in place.
    // Returns a token for RemoveOnLog.
    static int AddOnLog(LogHandler handler);
    static void RemoveOnLog(int token);

    // {0}, {1}, ... replaced by args; placeholders without an argument stay as they are.
    static std::string Format(const std::string& message, const std::vector<std::string>& args);
    static std::string ContructFinalString(Channel channel, Priority priority, const std::string& message,
                                           bool shouldColour);

private:
    static void FinalLog(Channel channel, Priority priority, const std::string& message);

    inline static std::atomic<std::uint32_t> m_Channels{kAllChannels};
};

}  // namespace decider
