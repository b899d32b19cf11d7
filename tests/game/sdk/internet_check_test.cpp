// The internet check answers on the main thread: true for a success answer, false for an
// error status or no server at all. It talks to a local server only.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "game/sdk/config/SConstant.h"
#include "game/sdk/core/SManager.h"
#include "net_support/LocalHttpServer.h"
#include "sdk/SdkTestApp.h"

namespace decider {
namespace {

using testing::LocalHttpServer;

TEST(SdkInternetCheck, AnswersOnTheMainThreadFromTheServersReply) {
    testing::UiTestApp a(testing::freshFolder("data"));
    a.tick();
    SNativeMobile* native = SManager::Instance()->Native();
    ASSERT_NE(native, nullptr);
    LocalHttpServer server;
    // The body is empty on purpose: a success status is enough, whatever the answer contains.
    server.body("/ok", "");
    server.fault("/missing", LocalHttpServer::Fault::NotFound);
    server.fault("/broken", LocalHttpServer::Fault::ServerError);
    LocalHttpServer closed;
    // Taken before the stop, so the address is well formed but has no server behind it.
    const std::string nobody = closed.url("/ok");
    closed.stop();

    struct Case {
        std::string url;
        bool online;
    };
    const Case cases[] = {
        {server.url("/ok"), true}, {server.url("/missing"), false}, {server.url("/broken"), false},
        {nobody, false},           {"file:///etc/hostname", false},
    };
    const std::thread::id mainThread = std::this_thread::get_id();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        native->InternetCheckUrl = c.url;
        // The callback captures both locals by reference, so the round must not end before the
        // answer has arrived.
        std::optional<bool> answer;
        bool onMain = false;
        native->OnCheckInternetConnection([&](bool online) {
            answer = online;
            onMain = std::this_thread::get_id() == mainThread;
        });
        // The main thread has to keep ticking here, because that is where the answer is delivered;
        // a blocking wait would hold it up. There is no time limit, so a check that gave no answer
        // would hang the test.
        while (!answer) {
            a.tick();
            std::this_thread::yield();
        }
        EXPECT_EQ(*answer, c.online);
        EXPECT_TRUE(onMain);
    }
}

// The address comes from the configuration; absent or blank, the built-in one stands.
TEST(SdkInternetCheck, AsksTheConfiguredAddress) {
    LocalHttpServer server;
    server.body("/alive", "");
    struct Case {
        const char* name;
        std::optional<std::string> configured;  // none: the key is left out
        std::string asked;
    };
    // The configured address is trimmed before use: two spaces in front and one behind disappear.
    // Three spaces trim to nothing and count as absent.
    const Case cases[] = {
        {"packaged", std::nullopt, SConstant::INTERNET_CHECK_URL},
        {"configured", "  " + server.url("/alive") + " ", server.url("/alive")},
        {"blank", "   ", SConstant::INTERNET_CHECK_URL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::SdkFolder f;
        if (c.configured) f.config["InternetCheckUrl"] = *c.configured;
        testing::SdkStart s(f);
        SNativeMobile* native = s.sdk().Native();
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(native->InternetCheckUrl, c.asked);
        // For the built-in address the comparison is enough; going on would send a request beyond
        // the local server.
        if (c.asked != server.url("/alive")) continue;
        std::optional<bool> answer;
        native->OnCheckInternetConnection([&](bool online) { answer = online; });
        while (!answer) {
            s.a->tick();
            std::this_thread::yield();
        }
        EXPECT_TRUE(*answer);
        // Exactly one request also shows that starting the app does not run a check by itself.
        EXPECT_EQ(server.requests("/alive"), 1);
    }
}

}  // namespace
}  // namespace decider
