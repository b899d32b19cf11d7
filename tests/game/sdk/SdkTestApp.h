// One start of the app for in-house layer tests: a data folder that lives across starts, a
// configuration given as JSON (read in place of the packaged one, as --config does), every
// service booted, the first tick run (SManager's start: downloads, start-up popup).
//
//   SdkFolder f;
//   f.config = SdkFolder::Base();
//   f.config["Suggest"]["IsOn"] = 1;
//   { SdkStart s(f); s.WaitForDownloads(); }   // first start
//   { SdkStart s(f); ... }                     // next start, same data folder
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SManager.h"
#include "game/sdk/promo/SSuggestApp.h"
#include "support/TestFolder.h"
#include "support/UiTestApp.h"

namespace decider::testing {

inline std::string ReadAll(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

inline void WriteAll(const std::filesystem::path& f, const std::string& text) {
    std::filesystem::create_directories(f.parent_path());
    std::ofstream(f, std::ios::binary) << text;
}

struct SdkFolder {
    std::filesystem::path data = freshFolder("data");
    std::filesystem::path packaged = freshFolder("packaged") / "config.json";
    nlohmann::json config = Base();

    // The packaged configuration with downloads and cross-promotion on (no addresses yet).
    static nlohmann::json Base() {
        nlohmann::json c = nlohmann::json::parse(ReadAll(std::filesystem::path(DECIDER_SOURCE_RESOURCES) /
                                                         "Tessarin/Files/config_app_local-android.json"));
        c["IsDownload"] = 1;
        c["Suggest"]["IsOn"] = 1;
        return c;
    }
    std::filesystem::path RemoteConfig() const { return data / "data/config/config_app_remote-android.json"; }
    std::filesystem::path GlobalList() const {
        return data / "data/config/config_suggest_remote-android.json";
    }
    std::filesystem::path Image(const std::string& id) const { return data / "data/image" / (id + ".png"); }
    std::filesystem::path Video(const std::string& id) const { return data / "data/video" / (id + ".mp4"); }
};

// An app item of the cross-promotion list.
inline nlohmann::json App(const std::string& id, const std::string& type, const std::string& url) {
    return {{"GameID", id},
            {"GameName", "Game " + id},
            {"AppID", "com.tessarin." + id},
            {"Type", type},
            {"ResUrl", url},
            {"ResW", 64},
            {"ResH", 64}};
}

struct SdkStart {
    explicit SdkStart(SdkFolder& f, bool firstTick = true, float totalTimeout = 5) {
        WriteAll(f.packaged, f.config.dump());
        a = std::make_unique<UiTestApp>(f.data, UiBoot::Services, UiTestApp::kScreen, f.packaged);
        sdk().HttpConnectTimeout = 2;
        sdk().HttpTextTimeout = totalTimeout;
        sdk().HttpMediaTimeout = totalTimeout;
        if (firstTick) a->tick();
    }
    SManager& sdk() { return *SManager::Instance(); }
    SDataModel* data() { return sdk().Data(); }

    // Ticks until every download started has been answered on the main thread.
    void WaitForDownloads() {
        SSuggestApp* s = sdk().Suggest();
        for (long i = 0; s && s->DownloadsInFlight() > 0 && i < 50'000'000; ++i) {
            a->tick();
            std::this_thread::yield();
        }
        ASSERT_TRUE(!s || s->DownloadsInFlight() == 0) << "downloads still in flight";
        a->tick();
    }

    std::unique_ptr<UiTestApp> a;
};

}  // namespace decider::testing
