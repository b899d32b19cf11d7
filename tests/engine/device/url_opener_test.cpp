// URLs from configuration and downloads reach the platform only when they are web pages, mail or
// store links, and never in a form a shell or opener could read as something else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

TEST_F(UrlRefusal, AcceptsWebPagesMailAndStoreLinksOnly) {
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
    EXPECT_TRUE(opener.openUrl("mailto:a@example.com?subject=Hi%21"));
    EXPECT_FALSE(opener.openUrl("--version"));
    EXPECT_FALSE(opener.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(opener.openUrl("https://example.com/;rm -rf ~"));
    EXPECT_EQ(launched, (std::vector<std::string>{
                            "https://example.com/page",
                            "https://play.google.com/store/apps/details?id=com.example.game",
                            "https://play.google.com/store/search?q=pub:Example",
                            "mailto:a@example.com?subject=Hi%21",
                        }));

    eng::DesktopUrlOpener failing([](const std::string&) { return false; });
    EXPECT_FALSE(failing.openUrl("https://example.com/"));

    eng::RecordingUrlOpener recording;
    EXPECT_TRUE(recording.openUrl("market://details?id=a.b"));
    EXPECT_TRUE(recording.openUrl("mailto:someone@example.com"));
    EXPECT_FALSE(recording.openUrl("javascript:void(0)"));
    EXPECT_EQ(recording.opened(),
              (std::vector<std::string>{"market://details?id=a.b", "mailto:someone@example.com"}));
    EXPECT_EQ(recording.refused(), (std::vector<std::string>{"javascript:void(0)"}));
}

// Everything the opener's child writes into `fifo` until it closes it; empty when nothing came
// within ten seconds (the opener runs detached, so only its output says it ran).
std::string readAllFrom(const std::filesystem::path& fifo) {
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return {};
    std::string text;
    bool wroteOnce = false;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) break;
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
            wroteOnce = true;
        } else if (n == 0 && wroteOnce) {
            break;
        } else if (n < 0 && errno != EAGAIN) {
            break;
        }
    }
    ::close(fd);
    return text;
}

// The system opener receives the URL as its only argument, byte for byte: no shell ever reads
// it, so its ; & $( ) ' * stay text.
TEST_F(UrlRefusal, TheSystemOpenerGetsTheUrlAsOneArgumentWithoutAShell) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "url_opener_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::filesystem::path fifo = dir / "argv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path fake = dir / "xdg-open";
    {
        std::ofstream script(fake);
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << fifo.string() << "'\n";
    }
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);

    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", dir.c_str(), 1);
    eng::DesktopUrlOpener opener;
    const std::string url = "https://example.com/p;id&x=$(id)'q'*";
    const bool opened = opener.openUrl(url).ok();
    const std::string received = opened ? readAllFrom(fifo) : "";
    ::setenv("PATH", saved.c_str(), 1);

    EXPECT_TRUE(opened);
    EXPECT_EQ(received, "1\n" + url + "\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
