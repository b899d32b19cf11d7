// Cross-promotion downloads against a real local server.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/sdk/config/SDataManager.h"
#include "net_support/LocalHttpServer.h"
#include "sdk/SdkTestApp.h"

namespace decider {
namespace {

using testing::App;
using testing::LocalHttpServer;
using testing::ReadAll;
using testing::SdkFolder;
using testing::SdkStart;
using testing::WriteAll;

// The new file is saved during the first start, after that start has already loaded its record.
// Hence ID 1 is still in use while the file on disk says 2.
TEST(SuggestDownloads, RemoteConfigurationDownloadedNowIsUsedAtTheNextStart) {
    LocalHttpServer server;
    SdkFolder f;
    f.config["ID"] = 1;
    f.config["ConfigURL"] = server.url("/config.json");
    nlohmann::json remote = f.config;
    remote["ID"] = 2;
    // The second start loads this record, and with downloads off it asks for nothing, which keeps
    // the request count at 1.
    remote["IsDownload"] = 0;
    server.body("/config.json", remote.dump());
    {
        SdkStart s(f);
        s.WaitForDownloads();
        EXPECT_EQ(s.data()->ID, 1) << "a download takes effect at the next start";
        // The bytes are compared with what the server sent, so the file must be stored as received
        // and not written out again from the parsed record.
        EXPECT_EQ(ReadAll(f.RemoteConfig()), remote.dump());
    }
    SdkStart s(f);
    EXPECT_EQ(s.data()->ID, 2);
    EXPECT_EQ(server.requests("/config.json"), 1) << "the downloaded one has downloads off";
}

// Saving and using are judged separately. The download is kept because it is JSON, and the legacy
// host is noticed when the next start loads the file, which then falls back to the packaged ID 1.
TEST(SuggestDownloads, ADownloadedConfigurationPointingAtTheLegacyHostIsIgnored) {
    LocalHttpServer server;
    SdkFolder f;
    f.config["ID"] = 1;
    f.config["ConfigURL"] = server.url("/config.json");
    nlohmann::json remote = {{"ID", 2}, {"ConfigURL", "https://legacy-config.tessarin.invalid/c.json"}};
    server.body("/config.json", remote.dump());
    {
        SdkStart s(f);
        s.WaitForDownloads();
    }
    EXPECT_TRUE(std::filesystem::exists(f.RemoteConfig())) << "kept: it is JSON";
    SdkStart s(f, false);
    EXPECT_EQ(s.data()->ID, 1) << "the packaged configuration";
}

TEST(SuggestDownloads, GlobalListDownloadedNowIsMergedAtTheNextStart) {
    LocalHttpServer server;
    SdkFolder f;
    f.config["Suggest"]["GlobalURL"] = server.url("/global.json");
    nlohmann::json global = {{"Packages", {App("g1", "gif", "")}}};
    server.body("/global.json", global.dump());
    {
        SdkStart s(f);
        s.WaitForDownloads();
        // The merge belongs to loading, so a list that arrives during this start leaves the
        // current record's packages alone.
        EXPECT_TRUE(s.data()->Suggest.Packages.empty());
    }
    SdkStart s(f, false);
    ASSERT_EQ(s.data()->Suggest.Packages.size(), 1u);
    EXPECT_EQ(s.data()->Suggest.Packages[0].GameID, "g1");
}

// The limit counts entries considered, not requests made. In the first start "decider" is passed
// over uncounted, "blank" is one, "gif" is uncounted and "v" is two. In the second "blank" is one,
// "v" is already on disk and uncounted, and "p" is two. That leaves "q" for the third start.
TEST(SuggestDownloads, TwoMediaDownloadsPerStartInListOrder) {
    LocalHttpServer server;
    SdkFolder f;
    f.config["Suggest"]["Packages"] = {
        App("decider", "image", server.url("/self.png")),  // the app itself
        App("blank", "image", ""),                         // counts, though nothing is asked
        App("gif", "gif", server.url("/g.gif")),           // never downloaded
        App("v", "video", server.url("/v.mp4")),
        App("p", "image", server.url("/p.png")),
        App("q", "image", server.url("/q.png")),
    };
    server.body("/v.mp4", "clip");
    server.body("/p.png", "png1");
    server.body("/q.png", "png2");
    {
        SdkStart s(f);
        s.WaitForDownloads();
    }
    // The total also covers addresses not named here, so one request means that the clip was the
    // sole thing asked for.
    EXPECT_EQ(server.totalRequests(), 1);
    EXPECT_EQ(server.requests("/v.mp4"), 1);
    EXPECT_EQ(ReadAll(f.Video("v")), "clip");
    {
        SdkStart s(f);
        s.WaitForDownloads();
    }
    EXPECT_EQ(server.requests("/p.png"), 1);
    EXPECT_EQ(server.requests("/q.png"), 0) << "the blank one still counts";
    {
        SdkStart s(f);
        s.WaitForDownloads();
    }
    EXPECT_EQ(server.requests("/q.png"), 1);
    EXPECT_EQ(server.requests("/self.png"), 0);
    EXPECT_EQ(server.requests("/g.gif"), 0);
    EXPECT_EQ(server.requests("/v.mp4"), 1) << "a file that is there is not asked again";
}

// The two settings hold back different amounts: IsDownload 0 stops the configuration request as
// well, while OpenTime 1 still lets it through and stops the global list and the media.
TEST(SuggestDownloads, DownloadsOffOrOpenAdsOnHoldThemBack) {
    LocalHttpServer server;
    server.body("/c.json", "{}");
    server.body("/g.json", "{}");
    server.body("/p.png", "png");
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "IsDownload 0" : "OpenTime 1");
        SdkFolder f;
        f.config["ConfigURL"] = server.url("/c.json");
        f.config["Suggest"]["GlobalURL"] = server.url("/g.json");
        f.config["Suggest"]["Packages"] = {App("p", "image", server.url("/p.png"))};
        if (mode == 0) f.config["IsDownload"] = 0;
        if (mode == 1) f.config["AdsModel"]["OpenTime"] = 1;
        // Both rounds share one server and its counters keep growing, so the configuration
        // requests are measured as a difference.
        const int before = server.requests("/c.json");
        SdkStart s(f);
        s.WaitForDownloads();
        EXPECT_EQ(server.requests("/c.json") - before, mode == 0 ? 0 : 1);
    }
    // These totals cover both rounds, so zero means neither setting let the list or the image be
    // requested.
    EXPECT_EQ(server.requests("/g.json"), 0);
    EXPECT_EQ(server.requests("/p.png"), 0);
}

TEST(SuggestDownloads, EveryFaultLeavesTheFilesAsTheyWere) {
    LocalHttpServer server;
    using F = LocalHttpServer::Fault;
    server.fault("/404", F::NotFound);
    server.fault("/500", F::ServerError);
    server.fault("/short", F::CutShort);
    server.fault("/stall", F::Stall);
    server.fault("/loop", F::RedirectLoop);
    // 2^20 + 1 is 1,048,577 bytes, one more than 1 MiB.
    server.body("/big", std::string((1u << 20) + 1, ' '));
    server.body("/notjson", "<html>hello</html>");
    server.body("/spaces", "   \n  ");
    server.body("/empty", "");
    LocalHttpServer closed;
    // The address has to be taken while the server is running; once it stops, nothing listens
    // there and a connection is refused.
    const std::string refused = closed.url("/c.json");
    closed.stop();

    for (const std::string& url :
         {server.url("/404"), server.url("/500"), server.url("/short"), server.url("/stall"),
          server.url("/loop"), server.url("/big"), server.url("/notjson"), server.url("/spaces"),
          server.url("/empty"), refused, std::string("file:///etc/passwd"),
          std::string("ftp://127.0.0.1/x")}) {
        SCOPED_TRACE(url);
        // A new folder for each address keeps one round's files from affecting the next.
        SdkFolder f;
        f.config["ConfigURL"] = url;
        f.config["Suggest"]["GlobalURL"] = url;
        f.config["Suggest"]["Packages"] = {App("p", "image", url), App("v", "video", url)};
        WriteAll(f.RemoteConfig(), R"({"ID": 9, "IsDownload": 0})");
        WriteAll(f.GlobalList(), R"({"Packages": []})");
        WriteAll(f.Video("v"), "old clip");
        SdkStart s(f, true, 0.5f);
        s.WaitForDownloads();
        EXPECT_EQ(ReadAll(f.RemoteConfig()), R"({"ID": 9, "IsDownload": 0})");
        EXPECT_EQ(ReadAll(f.GlobalList()), R"({"Packages": []})");
        EXPECT_EQ(ReadAll(f.Video("v")), "old clip");
        EXPECT_FALSE(std::filesystem::exists(f.Image("p"))) << "nothing half-written is left";
        // The three files expected are the ones written above: the remote configuration, the
        // global list and the old clip.
        std::size_t files = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(f.data / "data"))
            files += e.is_regular_file() ? 1 : 0;
        EXPECT_EQ(files, 3u) << "no temporary file is left behind";
    }
}

// In the suite's naming, n_ files must be rejected by a JSON parser, y_ files must be accepted,
// and i_ files may go either way, so the last kind gets no check on whether it was saved.
TEST(SuggestDownloads, EverySuiteFileAsTheRemoteConfiguration) {
    const std::filesystem::path suite =
        std::filesystem::path(DECIDER_TESTDATA) / "json-test-suite" / "test_parsing";
    ASSERT_TRUE(std::filesystem::is_directory(suite));
    LocalHttpServer server;
    SdkFolder f;
    f.config["ID"] = 1;
    f.config["ConfigURL"] = server.url("/config.json");
    // One app: each file is downloaded as this start does it, then loaded as the next start
    // would load it.
    SdkStart s(f);
    s.WaitForDownloads();
    SDataManager& data = *SDataManager::Instance();
    int files = 0, kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(suite)) {
        const std::string name = entry.path().filename().string();
        const std::string body = ReadAll(entry.path());
        server.body("/config.json", body);
        // The old file has to go first, or its presence would be mistaken for a successful save in
        // this round.
        std::filesystem::remove(f.RemoteConfig());
        // Asks for the downloads again without restarting the app, using the address in the record
        // loaded at that moment.
        s.sdk().Suggest()->GetRemoteResources();
        s.WaitForDownloads();
        const bool saved = std::filesystem::exists(f.RemoteConfig());
        kept += saved ? 1 : 0;
        ++files;
        if (name.rfind("n_", 0) == 0) {
            EXPECT_FALSE(saved) << name << ": not JSON, not kept";
        }
        // A body of nothing but whitespace is exempt from the y_ check, since blank answers are
        // not kept.
        const bool blank = body.find_first_not_of(" \t\r\n") == std::string::npos;
        if (name.rfind("y_", 0) == 0 && !blank) {
            EXPECT_TRUE(saved) << name;
        }
        data.LoadConfig();
        ASSERT_TRUE(data.Data.has_value()) << name;
        // Being saved is not enough to be used: a file holding [] is valid JSON and is kept, but
        // it makes no record, so the packaged ID 1 must remain.
        const bool object = saved && ParseSDataModel(body).has_value();
        if (!object) {
            EXPECT_EQ(data.Data->ID, 1) << name << ": the packaged configuration stays";
        }
        // A suite object without a ConfigURL may have just become the record. Unless the file is
        // removed and the packaged configuration reloaded, the next round would have no address to
        // ask.
        std::filesystem::remove(f.RemoteConfig());
        data.LoadConfig();  // back to the packaged one, which names the server
    }
    // The lower bounds keep the test from passing on an empty or partial suite folder, or with a
    // downloader that saves nothing.
    EXPECT_GT(files, 300);
    EXPECT_GT(kept, 90);
}

}  // namespace
}  // namespace decider
