// The mail composer gets an address whose title and body cannot add a field, an address or a
// line; the desktop launches no other app.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/sdk/core/SManager.h"
#include "sdk/SdkTestApp.h"

namespace decider {
namespace {

TEST(SdkMail, TitleAndBodyArePercentEncoded) {
    struct Case {
        const char* title;
        const char* body;
        const char* email;
        const char* url;
    };
    const Case cases[] = {
        {"Hi", "Thanks", "a@example.com", "mailto:a@example.com?subject=Hi&body=Thanks"},
        {"", "", "", "mailto:?subject=&body="},
        {"Two words", "line\nnext", "a@example.com",
         "mailto:a@example.com?subject=Two%20words&body=line%0Anext"},
        {"a&body=x", "b?c#d%e+f", "a@example.com",
         "mailto:a@example.com?subject=a%26body%3Dx&body=b%3Fc%23d%25e%2Bf"},
        {"\xc3\xa9t\xc3\xa9", "\r\t", "a@example.com",
         "mailto:a@example.com?subject=%C3%A9t%C3%A9&body=%0D%09"},
        {"t", "b", "a@x.com?cc=b@y.com", "mailto:a@x.com%3Fcc%3Db@y.com?subject=t&body=b"},
    };
    for (const Case& c : cases) EXPECT_EQ(SNativeMobile::MailtoUrl(c.title, c.body, c.email), c.url) << c.url;
}

TEST(SdkMail, TheComposerOpensThroughTheUrlOpenerAndNoOtherAppIsLaunched) {
    testing::UiTestApp a(testing::freshFolder("data"));
    a.tick();
    SNativeMobile* native = SManager::Instance()->Native();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->SendEmail("Feedback", "It works\nwell", "team@example.com"), NativeResult::Opened);
    // An address the opener could read as its option is refused, not opened.
    EXPECT_EQ(native->SendEmail("t", "b", "-oX@example.com"), NativeResult::Unavailable);
    EXPECT_EQ(a.device.urlOpener->opened(),
              (std::vector<std::string>{"mailto:team@example.com?subject=Feedback&body=It%20works%0Awell"}));

    EXPECT_FALSE(native->CheckAppInstallation("com.example.other"));
    native->OpenAnotherApp("com.example.other");
    EXPECT_EQ(a.device.urlOpener->opened().size(), 1u);
}

}  // namespace
}  // namespace decider
