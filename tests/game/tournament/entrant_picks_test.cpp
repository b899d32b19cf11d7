// Picking a tournament's entrants one by one: the refusals and what they leave behind.
#include <gtest/gtest.h>

#include "game/tournament/EntrantPicks.h"

namespace decider {
namespace {

TEST(EntrantPicks, RefusalsSayWhyAndChangeNothing) {
    struct Case {
        const char* name;
        const char* why;  // "" when taken
    };
    EntrantPicks picks;
    const Case cases[] = {
        {"Brazil", ""},
        {"  Chile ", ""},  // kept trimmed
        {"brazil", "brazil is already in the tournament"},
        {"CHILE", "CHILE is already in the tournament"},
        {"   ", "Type a name first"},
        {"", "Type a name first"},
        {"Grandma", ""},
    };
    for (const Case& c : cases) {
        const auto before = picks.Names();
        const auto why = picks.Add(c.name);
        EXPECT_EQ(why.value_or(""), c.why) << c.name;
        if (why) {
            EXPECT_EQ(picks.Names(), before) << c.name;
        }
    }
    EXPECT_EQ(picks.Names(), (std::vector<std::string>{"Brazil", "Chile", "Grandma"}));
    EXPECT_EQ(picks.Problem().value_or(""), "Pick at least 4 entrants (3 so far)");
}

TEST(EntrantPicks, TapsToggleAndSixtyFourIsTheMost) {
    EntrantPicks picks;
    for (int i = 0; i < 64; ++i) ASSERT_FALSE(picks.Add("Team " + std::to_string(i)));
    EXPECT_FALSE(picks.Problem());
    EXPECT_EQ(picks.Add("One more").value_or(""), "A tournament takes at most 64 entrants");
    EXPECT_EQ(picks.Toggle("Another").value_or(""), "A tournament takes at most 64 entrants");
    // A tap on a picked one unpicks it (any case), which makes room again.
    EXPECT_FALSE(picks.Toggle("team 5"));
    EXPECT_FALSE(picks.Contains("Team 5"));
    EXPECT_EQ(picks.Names().size(), 63u);
    EXPECT_FALSE(picks.Toggle("One more"));
    EXPECT_TRUE(picks.Contains("one more"));
    EXPECT_EQ(picks.Names().back(), "One more");
}

}  // namespace
}  // namespace decider
