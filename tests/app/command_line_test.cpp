#include <gtest/gtest.h>

#include "app/command_line.h"

TEST(AppCommandLine, ParsesCommandOptionsAndRest) {
    auto cl = app::parseCommandLine({"simulate", "--mode", "1", "--seed", "7f3a-21C9", "--headless", "--data-dir", "/tmp/x"});
    ASSERT_TRUE(cl.ok());
    EXPECT_EQ(cl->command, "simulate");
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->seed, 0x7F3A21C9u);
    EXPECT_EQ(cl->dataDir, "/tmp/x");
    EXPECT_EQ(cl->rest, (std::vector<std::string>{"--mode", "1"}));
}

TEST(AppCommandLine, RefusesBadValuesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c : {Case{{"--seed"}, "--seed needs"}, Case{{"--seed", "xyz"}, "not a match code"},
                          Case{{"--seed", "11112222333344445"}, "not a match code"},
                          Case{{"--ticks", "12a"}, "not a whole number"}, Case{{"--data-dir"}, "needs a folder"}}) {
        auto cl = app::parseCommandLine(c.args);
        ASSERT_FALSE(cl.ok()) << c.args[0];
        EXPECT_NE(cl.error().message.find(c.says), std::string::npos) << cl.error().message;
    }
}
