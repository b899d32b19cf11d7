/*
 * Sends the app to the background and reads back the reminder plan that SPushNotification holds.
 * WithReminders writes the configuration, SdkStart starts the SDK from it, and GoToBackground
 * triggers the planning that Plan() then shows. The plan is empty after start, so a test has to
 * pause the app or call SetNotify before it looks for entries.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "game/sdk/notify/SPushNotification.h"
#include "sdk/SdkTestApp.h"

namespace decider {
namespace {

using testing::SdkFolder;
using testing::SdkStart;
using namespace std::chrono_literals;

// Title and content carry the same number, so a test can tell whether a pair stayed together.
nlohmann::json Reminders(int count) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"Title", "T" + std::to_string(i)}, {"Content", "C" + std::to_string(i)}});
    return list;
}

// The tests use isOn 1 for on and 2 for off.
SdkFolder WithReminders(int count, int isOn = 1) {
    SdkFolder f;
    f.config["Suggest"]["IsOn"] = 0;
    f.config["App"]["GameID"] = "abc";
    f.config["PushNoti"] = {{"IsOn", isOn}, {"Packpages", Reminders(count)}};
    return f;
}

// Minimising the window sends the app to the background.
void GoToBackground(SdkStart& s) {
    // The pause is lifted at once, so the plan the tests read has outlived the return to the
    // foreground.
    s.a->app.world->setAppPaused(true);
    s.a->app.world->setAppPaused(false);
}

std::vector<std::string> Titles(const SPushNotification& n) {
    std::vector<std::string> t;
    for (const auto& p : n.Plan()) t.push_back(p.title);
    return t;
}

TEST(Reminders, SixTextsGiveFourPerPauseOnDaysTwoToFiveInAFreshOrder) {
    SdkFolder f = WithReminders(6);
    SdkStart s(f);
    SPushNotification* n = s.sdk().Noti();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->channelID, "tessarin_notify_abc");
    EXPECT_TRUE(n->Plan().empty());
    std::set<std::vector<std::string>> orders;
    for (int pause = 0; pause < 5; ++pause) {
        GoToBackground(s);
        // The size is still 4 on the fifth pause, so each pause replaces the plan instead of
        // adding to it.
        ASSERT_EQ(n->Plan().size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const auto& p = n->Plan()[i];
            EXPECT_EQ(p.index, static_cast<int>(i));
            // Indexes 0 to 3 give 48, 72, 96 and 120 hours.
            EXPECT_EQ(p.timeDelayFromNow, std::chrono::hours(24 * (2 + static_cast<int>(i))));
            // For "T4" the substring is "4", so the text must be "C4".
            EXPECT_EQ(p.text, "C" + p.title.substr(1));
            EXPECT_TRUE(p.smallIcon == "icon_0" || p.smallIcon == "icon_1" || p.smallIcon == "icon_2")
                << p.smallIcon;
        }
        const auto t = Titles(*n);
        EXPECT_EQ(std::set<std::string>(t.begin(), t.end()).size(), 4u);
        orders.insert(t);
    }
    // Four of six texts can be ordered in 360 ways, so an even shuffle has almost no chance of
    // giving the same order five times.
    EXPECT_GT(orders.size(), 1u);
    // The configuration's own list is the one shuffled.
    EXPECT_EQ(s.data()->PushNoti.Packpages[0].Title, n->Plan()[0].title);
}

TEST(Reminders, FewerTextsUseOnlyTheFirstDays) {
    for (int count : {1, 2}) {
        SdkFolder f = WithReminders(count);
        SdkStart s(f);
        SPushNotification* n = s.sdk().Noti();
        ASSERT_NE(n, nullptr);
        GoToBackground(s);
        ASSERT_EQ(n->Plan().size(), static_cast<std::size_t>(count));
        // One text is due after 48 hours; with two, the last is due after 72.
        EXPECT_EQ(n->Plan().back().timeDelayFromNow, std::chrono::hours(24 * (1 + count)));
        if (count == 1) {
            EXPECT_EQ(n->Plan()[0].title, "T0");
        }
    }
}

TEST(Reminders, NothingIsPlannedWithoutTextsOrWhenSwitchedOff) {
    {
        SdkFolder f = WithReminders(0);
        SdkStart s(f);
        SPushNotification* n = s.sdk().Noti();
        ASSERT_NE(n, nullptr);
        GoToBackground(s);
        EXPECT_TRUE(n->Plan().empty());
        // Without texts the channel name lacks the GameID, although "abc" is configured.
        EXPECT_EQ(n->channelID, "tessarin_notify_");
    }
    {
        SdkFolder f = WithReminders(3, 2);
        SdkStart s(f);
        // Switched off, the service is not created at all, unlike the empty list above, which
        // still has one with no plan.
        EXPECT_EQ(s.sdk().Noti(), nullptr);
    }
    {
        // Blank texts were dropped with the configuration.
        SdkFolder f = WithReminders(0);
        f.config["PushNoti"]["Packpages"] = {{{"Title", " "}, {"Content", "x"}}};
        SdkStart s(f);
        GoToBackground(s);
        EXPECT_TRUE(s.sdk().Noti()->Plan().empty());
    }
}

TEST(Reminders, TheConsoleTestNotificationIsMarkedAndPlanned) {
    SdkFolder f = WithReminders(0);
    SdkStart s(f);
    SPushNotification* n = s.sdk().Noti();
    ASSERT_NE(n, nullptr);
    EXPECT_FALSE(n->IsTest);
    // SetNotify plans at once, without a pause. The third argument is in minutes, and the entry
    // gets index 1 and its own icon name, where the pause plan counts from 0.
    n->SetNotify("Hello", "Come back", 3);
    EXPECT_TRUE(n->IsTest);
    ASSERT_EQ(n->Plan().size(), 1u);
    EXPECT_EQ(n->Plan()[0].index, 1);
    EXPECT_EQ(n->Plan()[0].title, "Hello");
    EXPECT_EQ(n->Plan()[0].text, "Come back");
    EXPECT_EQ(n->Plan()[0].timeDelayFromNow, 3min);
    EXPECT_EQ(n->Plan()[0].smallIcon, "icon_01");
    EXPECT_FALSE(n->IsOpenFromNotify().has_value());
}

}  // namespace
}  // namespace decider
