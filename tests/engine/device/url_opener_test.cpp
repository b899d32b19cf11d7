// URLs from configuration and downloads reach the platform only when they are web pages or
// store links, and never in a form a shell or opener could read as something else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/device.h"

namespace {

class QuietLog : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = eng::setLogSink([](eng::LogLevel, std::string_view) {});
    }
    void TearDown() override { eng::setLogSink(previous_); }

private:
    eng::LogSink previous_;
};

using UrlRefusal = QuietLog;

TEST_F(UrlRefusal, AcceptsWebPagesAndStoreLinksOnly) {
    const std::vector<std::string> accepted{
        "https://play.google.com/store/apps/details?id=com.example.game",
        "http://example.com",
        "HTTPS://Example.COM:8443/path/a%20b?q=1&r=2#top",
        "market://details?id=com.example.game",
        "market://search?q=pub:Example",
    };
    for (const auto& url : accepted) EXPECT_EQ(eng::urlRefusal(url), std::nullopt) << url;

    const std::vector<std::string> refused{
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "intent://scan/#Intent;scheme=zxing;end",
        "ftp://example.com/file",
        "example.com",
        "https://",
        "https:///path",
        "https://user@example.com/",
        "https://example.com:/",
        "https://example.com:80a/",
        "https://exa mple.com/",
        "https://example.com/a b",
        "https://example.com/$(reboot)\"",
        "https://example.com/`id`",
        "https://example.com/\n--help",
        std::string("https://example.com/\0x", 22),
        "https://example.com/\x7f",
        "https://ex\xc3\xa4mple.com/",
        "market://",
        "market://?id=x",
        "market://Details?id=x",
        " https://example.com",
        "https://example.com/" + std::string(2100, 'a'),
    };
    for (const auto& url : refused) EXPECT_NE(eng::urlRefusal(url), std::nullopt) << url;
}

TEST_F(UrlRefusal, TheDesktopOpensAcceptedUrlsOnlyWithStoreLinksAsWebPages) {
    std::vector<std::string> launched;
    eng::DesktopUrlOpener opener([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    EXPECT_TRUE(opener.openUrl("https://example.com/page"));
    EXPECT_TRUE(opener.openUrl("market://details?id=com.example.game"));
    EXPECT_TRUE(opener.openUrl("market://search?q=pub:Example"));
    EXPECT_FALSE(opener.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(opener.openUrl("https://example.com/;rm -rf ~"));
    EXPECT_EQ(launched, (std::vector<std::string>{
                            "https://example.com/page",
                            "https://play.google.com/store/apps/details?id=com.example.game",
                            "https://play.google.com/store/search?q=pub:Example",
                        }));

    eng::DesktopUrlOpener failing([](const std::string&) { return false; });
    EXPECT_FALSE(failing.openUrl("https://example.com/"));

    eng::RecordingUrlOpener recording;
    EXPECT_TRUE(recording.openUrl("market://details?id=a.b"));
    EXPECT_FALSE(recording.openUrl("mailto:someone@example.com"));
    EXPECT_EQ(recording.opened(), (std::vector<std::string>{"market://details?id=a.b"}));
    EXPECT_EQ(recording.refused(), (std::vector<std::string>{"mailto:someone@example.com"}));
}

}  // namespace
