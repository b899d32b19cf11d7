// One start of the app with the advertising fixture configuration (both simulated networks on)
// read in place of the packaged one, every service booted and the first tick run. `edit`
// changes the configuration first; `consent` stores an answer before the start (none: the
// dialog asks).
//
//   AdsStart s(folder, [](auto& c) { c["AdsModel"]["OpenTime"] = 0; }, true);
//   s.RunFor(1);                       // seconds of ticks
//   s.ShowInterstitial();
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ads/AdBanner.h"
#include "game/ads/AdCard.h"
#include "game/ads/AdConsent.h"
#include "game/ads/AdViews.h"
#include "game/ads/AdsAdMob.h"
#include "game/ads/AdsVireo.h"
#include "game/ads/ConsentDialog.h"
#include "game/ads/SAdsManager.h"
#include "game/sdk/core/SListenerManager.h"
#include "sdk/SdkTestApp.h"

namespace decider::testing {

inline nlohmann::json AdsFixture() {
    return nlohmann::json::parse(
        ReadAll(std::filesystem::path(DECIDER_SOURCE_RESOURCES) / "Tessarin/Files/config_ads_fixture.json"));
}

// Every in-house bus event, in order, with the analytics names and the last reward value.
struct BusRecorder {
    struct Listener {
        BusRecorder* recorder;
        SListenType type;
        void On(const BusValue& v) {
            recorder->events.push_back(type);
            if (const auto* s = std::any_cast<std::string>(&v)) recorder->records.push_back(*s);
            if (const auto* b = std::any_cast<bool>(&v); b && type == SListenType::ADS_VIDEO_REWARDED)
                recorder->rewarded = *b;
        }
    };
    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<SListenType> events;
    std::vector<std::string> records;
    std::optional<bool> rewarded;

    void Attach() {
        auto* bus = SListenerManager::Instance();
        for (int id = 2; id <= 22; ++id) {
            listeners.push_back(std::make_unique<Listener>(Listener{this, static_cast<SListenType>(id)}));
            bus->Register(static_cast<SListenType>(id),
                          BusHandler::Make(listeners.back().get(), &Listener::On));
        }
    }
    void Detach() {
        if (listeners.empty() || !SListenerManager::HasInstance()) return;
        for (auto& l : listeners)
            SListenerManager::Instance()->UnregisterAll(BusHandler::Make(l.get(), &Listener::On));
        listeners.clear();
    }
    int Count(SListenType t) const { return static_cast<int>(std::count(events.begin(), events.end(), t)); }
    void Clear() {
        events.clear();
        records.clear();
        rewarded.reset();
    }
};

class AdsStart {
public:
    using Edit = std::function<void(nlohmann::json&)>;

    explicit AdsStart(const std::filesystem::path& data, const Edit& edit = {},
                      std::optional<bool> consent = true, UiBoot boot = UiBoot::Services)
        : packaged(freshFolder("packaged") / "config.json") {
        nlohmann::json config = AdsFixture();
        if (edit) edit(config);
        WriteAll(packaged, config.dump());
        a = std::make_unique<UiTestApp>(data, boot, UiTestApp::kScreen, packaged);
        if (consent) AdConsent::Store(*consent);
        a->tick();
    }
    ~AdsStart() { recorder.Detach(); }

    SAdsManager& ads() { return *SAdsManager::Instance(); }
    AdViews& views() { return ads().Views(); }
    SimAdNetwork& admob() { return *ads().Network("admob"); }
    SimAdNetwork& vireo() { return *ads().Network("vireo"); }
    AdCard* card() { return views().Card(); }
    bool cardShown() { return views().CardShown(); }
    void RunFor(double seconds) { a->advance(seconds); }
    // Ticks until `done` or the time runs out; true when done.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) a->tick();
        return done();
    }
    // Waits for the card's close button and presses it.
    bool CloseCard() {
        if (!RunUntil([this] { return card() && card()->IsCloseShown(); })) return false;
        auto clicked = a->click(*card(), "Panel/BtnClose");
        EXPECT_TRUE(clicked.ok()) << (clicked.ok() ? "" : clicked.error().message);
        return clicked.ok();
    }

    std::filesystem::path packaged;
    std::unique_ptr<UiTestApp> a;
    BusRecorder recorder;
};

}  // namespace decider::testing
