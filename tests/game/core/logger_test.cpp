/*
 * Checks which lines SLogger sends to the engine log and to its subscribers, and how Format fills
 * placeholders. Captured listens on both routes for the length of a test, so a line can be
 * compared exactly and silence can be checked too.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/sdk/util/SLogger.h"

namespace decider {
namespace {

struct Captured {
    std::vector<std::pair<eng::LogLevel, std::string>> engineLines;
    std::vector<std::string> subscriberLines;
    int token = 0;
    eng::LogSink previous;
    Captured() {
        previous =
            eng::setLogSink([this](eng::LogLevel l, std::string_view s) { engineLines.emplace_back(l, s); });
        token = SLogger::AddOnLog(
            [this](Channel, Priority, const std::string& line) { subscriberLines.push_back(line); });
    }
    // Both callbacks capture this, so they are removed before the vectors they write to are
    // destroyed.
    ~Captured() {
        SLogger::RemoveOnLog(token);
        eng::setLogSink(previous);
    }
};

TEST(SLogger, ColouredAndPlainLinesGoToTheRightLevel) {
    Captured c;
    SLogger::Log(Channel::Other, Priority::Warning, "x");
    SLogger::Log(Channel::Other, Priority::FatalError, "x");
    SLogger::Log("plain");
    ASSERT_EQ(c.engineLines.size(), 3u);
    EXPECT_EQ(c.engineLines[0].first, eng::LogLevel::Warning);
    EXPECT_EQ(c.engineLines[0].second, "<b><color=lightblue>[Other] </color></b> <color=orange>x</color>");
    EXPECT_EQ(c.engineLines[1].first, eng::LogLevel::Error);
    // A fatal error goes out at level Error without the colour tags that the warning carries.
    EXPECT_EQ(c.engineLines[1].second, "[Other] x");
    EXPECT_EQ(c.engineLines[2].second, "<b><color=green>[Tessarin] </color></b> <color=black>plain</color>");
    EXPECT_EQ(c.subscriberLines.size(), 3u);
}

TEST(SLogger, QuietFormWritesNothingAndPlaceholdersFill) {
    Captured c;
    SLogger::Log(Channel::Tessarin, "quiet");
    EXPECT_TRUE(c.engineLines.empty());
    EXPECT_TRUE(c.subscriberLines.empty());
    // There are two arguments, so {2} has no value and {x} is no index; both stay as written.
    EXPECT_EQ(SLogger::Format("{1} and {0} then {2} {x}", {"a", "b"}), "b and a then {2} {x}");
}

}  // namespace
}  // namespace decider
