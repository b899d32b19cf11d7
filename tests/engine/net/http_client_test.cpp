/*
 * Runs the HTTP client against local servers that each test sets up itself, then checks the
 * address test and the whole-file write on their own. The client is given a function that puts its
 * work on a main thread queue, so an answer reaches a test only when that test drains the queue.
 * Tests that expect an answer go through a helper that keeps draining until it arrives. The
 * closing test drains by hand instead, after the client is gone, to show that nothing was left to
 * run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/core/main_thread_queue.h"
#include "engine/net/net.h"
#include "net_support/LocalHttpServer.h"

namespace {

using decider::testing::LocalHttpServer;
using eng::net::HttpClient;
using eng::net::HttpLimits;
using eng::net::HttpResponse;

// Fetches one address and drains the queue on this (the main) thread until the answer came.
struct Fetcher {
    eng::MainThreadQueue queue;
    // The client posts into the queue, so the queue is declared first: members are destroyed in
    // reverse order, and the client goes while its queue still exists.
    HttpClient http{[this](std::function<void()> a) { queue.enqueue(std::move(a)); }};
    std::thread::id mainThread = std::this_thread::get_id();

    // The callback writes to locals by reference, which holds because the loop does not return
    // before it has run. The loop has no deadline of its own and relies on the client answering
    // every request, failures included.
    HttpResponse get(const std::string& url, HttpLimits limits = {}) {
        std::optional<HttpResponse> got;
        bool onMain = false;
        http.get(url, limits, [&](HttpResponse r) {
            onMain = std::this_thread::get_id() == mainThread;
            got = std::move(r);
        });
        while (!got) {
            queue.drain();
            std::this_thread::yield();
        }
        EXPECT_TRUE(onMain) << "answers arrive on the main thread";
        return *got;
    }
};

// The half second bounds how long the stalled case takes. The redirect limit keeps its default.
HttpLimits quick() {
    HttpLimits l;
    l.connectTimeoutSeconds = 2;
    l.totalTimeoutSeconds = 0.5;
    l.maxBodyBytes = 1000;
    return l;
}

TEST(HttpClient, AnswersWithStatusAndBody) {
    LocalHttpServer server;
    server.body("/a.json", R"({"ID": 1})");
    Fetcher f;
    const HttpResponse r = f.get(server.url("/a.json"));
    EXPECT_TRUE(r.success()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"({"ID": 1})");
    EXPECT_EQ(f.http.inFlight(), 0);
}

TEST(HttpClient, EveryFaultIsAFailureWithoutABody) {
    LocalHttpServer server;
    server.fault("/missing", LocalHttpServer::Fault::NotFound);
    server.fault("/broken", LocalHttpServer::Fault::ServerError);
    server.fault("/short", LocalHttpServer::Fault::CutShort);
    server.fault("/stall", LocalHttpServer::Fault::Stall);
    server.fault("/loop", LocalHttpServer::Fault::RedirectLoop);
    // One byte over the 1000 that quick() allows, the smallest body that has to fail.
    server.body("/big", std::string(1001, 'x'));
    LocalHttpServer closed;
    // Stopping the server leaves an address where nothing listens, so the connection is refused.
    const std::string refused = closed.url("/x");
    closed.stop();

    struct Case {
        std::string url;
        long status;  // -1: any
    };
    // A status of 0 means none was received. The cut short and oversized answers keep their 200,
    // so a caller has to ask success() and not the status alone.
    const Case cases[] = {
        {server.url("/missing"), 404},
        {server.url("/broken"), 500},
        {server.url("/short"), 200},
        {server.url("/stall"), 0},
        {server.url("/loop"), 302},
        {server.url("/big"), 200},
        {refused, 0},
        {"ftp://127.0.0.1/x", 0},
        {"file:///etc/passwd", 0},
        {"not an address", 0},
    };
    Fetcher f;
    for (const Case& c : cases) {
        const HttpResponse r = f.get(c.url, quick());
        EXPECT_FALSE(r.success()) << c.url;
        EXPECT_EQ(r.status, c.status) << c.url;
        // Of the cases above only /short and /big get here; a 404 or 500 is not held to these two
        // checks.
        if (r.status >= 200 && r.status < 300) {
            EXPECT_FALSE(r.error.empty()) << c.url << ": a 2xx that failed says why";
            EXPECT_TRUE(r.body.empty()) << c.url;
        }
    }
    // The first request plus one for each redirect followed.
    EXPECT_LE(server.requests("/loop"), 1 + quick().maxRedirects);
}

TEST(HttpClient, ClosingAbortsTransfersAndDropsTheirAnswers) {
    LocalHttpServer server;
    server.fault("/stall", LocalHttpServer::Fault::Stall);
    eng::MainThreadQueue queue;
    bool answered = false;
    {
        HttpClient http([&](std::function<void()> a) { queue.enqueue(std::move(a)); });
        HttpLimits l;
        l.totalTimeoutSeconds = 600;  // only closing the client can end it
        // The wait that follows makes sure the request has reached the server, so the client
        // closes with a transfer really under way.
        http.get(server.url("/stall"), l, [&](HttpResponse) { answered = true; });
        while (server.requests("/stall") == 0) std::this_thread::yield();
    }
    // An answer posted before or during closing would run here and set the flag.
    queue.drain();
    EXPECT_FALSE(answered);
}

TEST(HttpUrl, OnlyAbsoluteHttpAddresses) {
    EXPECT_TRUE(eng::net::isHttpUrl("http://a.b/c"));
    EXPECT_TRUE(eng::net::isHttpUrl("https://127.0.0.1:8080/x?y=1"));
    for (const char* bad :
         {"", "http://", "https:///x", "ftp://a/b", "HTTP//a", "http://a b/c", "market://details?id=x"})
        EXPECT_FALSE(eng::net::isHttpUrl(bad)) << bad;
}

TEST(ReplaceFile, WritesWholeAndLeavesNoTemporaryFile) {
    // The process id keeps test runs going on side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("decider-net-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto target = dir / "f.json";
    ASSERT_TRUE(eng::net::replaceFile(target, "old").ok());
    ASSERT_TRUE(eng::net::replaceFile(target, "new text").ok());
    std::ifstream in(target);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "new text");
    // Only f.json may remain; a temporary file left by either write would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    EXPECT_FALSE(eng::net::replaceFile(dir / "no-such-folder" / "f", "x").ok());
    std::filesystem::remove_all(dir);
}

}  // namespace
