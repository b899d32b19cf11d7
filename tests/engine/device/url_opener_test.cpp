// URLs from configuration and downloads reach the platform only when they are web pages, mail or
// store links, and never in a form a shell or opener could read as something else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "stand_in_opener.h"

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

TEST_F(UrlRefusal, AcceptsWebPagesMailAndStoreLinksOnly) {
    // The scheme is matched without regard to case, and a port, an escaped space, a query and a
    // fragment may follow. A mail link may leave out the address and carry only a subject.
    const std::vector<std::string> accepted{
        "https://play.google.com/store/apps/details?id=com.example.game",
        "http://example.com",
        "HTTPS://Example.COM:8443/path/a%20b?q=1&r=2#top",
        "market://details?id=com.example.game",
        "market://search?q=pub:Example",
        "mailto:someone@example.com",
        "MAILTO:first.last+tag@example.co.uk?subject=Hello%20there&body=Line%0Aone",
        "mailto:?subject=Just%20a%20title",
    };
    for (const auto& url : accepted) EXPECT_EQ(eng::urlRefusal(url), std::nullopt) << url;

    // Some entries differ from an accepted form by one detail: the user name before the host, the
    // port that is empty or has a letter in it, the host missing after the slashes, the capital in
    // the store link's "Details". The string holding a NUL is built with its length of 22, since a
    // plain literal would end at the NUL. The run of 2100 letters is there for its length alone.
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
        "-h",
        "--help",
        "-https://example.com",
        "mailto:-oProxyCommand=x@example.com",
        "mailto:a b@example.com",
        "mailto:a@example.com?subject=two\nlines",
        "mailto:a@example.com?body=\r",
        "mailto:<a@example.com>",
        "mailto:a@example.com;b@example.com",
        "data:text/html,x",
        "vbscript:x",
    };
    // Only the presence of a reason is checked, not which one it is.
    for (const auto& url : refused) EXPECT_NE(eng::urlRefusal(url), std::nullopt) << url;
}

TEST_F(UrlRefusal, TheDesktopOpensAcceptedUrlsOnlyWithStoreLinksAsWebPages) {
    std::vector<std::string> launched;
    // Collects what would have been launched, so a refused URL that slipped through would show up
    // in the list.
    eng::DesktopUrlOpener opener([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    EXPECT_TRUE(opener.openUrl("https://example.com/page"));
    EXPECT_TRUE(opener.openUrl("market://details?id=com.example.game"));
    EXPECT_TRUE(opener.openUrl("market://search?q=pub:Example"));
    EXPECT_TRUE(opener.openUrl("mailto:a@example.com?subject=Hi%21"));
    EXPECT_FALSE(opener.openUrl("--version"));
    EXPECT_FALSE(opener.openUrl("file:///etc/passwd"));
    // The space is enough to refuse this one; a semicolon by itself passes, as the last test in
    // this file relies on.
    EXPECT_FALSE(opener.openUrl("https://example.com/;rm -rf ~"));
    EXPECT_EQ(launched, (std::vector<std::string>{
                            "https://example.com/page",
                            "https://play.google.com/store/apps/details?id=com.example.game",
                            "https://play.google.com/store/search?q=pub:Example",
                            "mailto:a@example.com?subject=Hi%21",
                        }));

    // A failed launch is reported to the caller even though the URL itself is acceptable.
    eng::DesktopUrlOpener failing([](const std::string&) { return false; });
    EXPECT_FALSE(failing.openUrl("https://example.com/"));

    eng::RecordingUrlOpener recording;
    EXPECT_TRUE(recording.openUrl("market://details?id=a.b"));
    EXPECT_TRUE(recording.openUrl("mailto:someone@example.com"));
    EXPECT_FALSE(recording.openUrl("javascript:void(0)"));
    // The recorder keeps store links as the game gave them, without the desktop's change to a web
    // address.
    EXPECT_EQ(recording.opened(),
              (std::vector<std::string>{"market://details?id=a.b", "mailto:someone@example.com"}));
    // Refused URLs go to a list of their own, so a test can tell them from opened ones.
    EXPECT_EQ(recording.refused(), (std::vector<std::string>{"javascript:void(0)"}));
}

// The system opener receives the URL as its only argument, byte for byte: no shell ever reads
// it, so its ; & $( ) ' * stay text.
TEST_F(UrlRefusal, TheSystemOpenerGetsTheUrlAsOneArgumentWithoutAShell) {
    // It replaces PATH for as long as it lives, so it has to exist before the opener launches
    // anything.
    eng::testing::StandInOpener standIn;
    ASSERT_TRUE(standIn.ready());
    eng::DesktopUrlOpener opener;
    const std::string url = "https://example.com/p;id&x=$(id)'q'*";
    const bool opened = opener.openUrl(url).ok();
    EXPECT_TRUE(opened);
    EXPECT_EQ(opened ? standIn.received() : "", "1\n" + url + "\n");
}

}  // namespace
