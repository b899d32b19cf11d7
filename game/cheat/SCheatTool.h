// The developer console's service. It is present only where the boot scene holds it (the
// program's --dev option); the app never makes it. When initialised it makes the floating
// console button from "Prefabs/btnCheat" under its own object; its commands are its own
// methods, listed by GetMethods() in the order they are declared here (the table in
// SCheatTool.cpp follows this order).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/ads/SimAdNetwork.h"
#include "game/cheat/CheatMethod.h"
#include "game/core/SSingleton.h"

namespace decider {

// A match slot, for the goal command's drop-down.
enum class CheatSlot { Home = 0, Away = 1 };
template <>
struct CheatEnum<CheatSlot> {
    static constexpr const char* kName = "CheatSlot";
    static std::vector<std::string> Names() { return {"Home", "Away"}; }
};

enum class CheatNetwork { AdMob = 0, Vireo = 1 };
template <>
struct CheatEnum<CheatNetwork> {
    static constexpr const char* kName = "CheatNetwork";
    static std::vector<std::string> Names() { return {"AdMob", "Vireo"}; }
};
template <>
struct CheatEnum<AdFailure> {
    static constexpr const char* kName = "AdFailure";
    static std::vector<std::string> Names() { return {"None", "FailLoad", "Hang", "FailShow"}; }
};

class SCheatTool : public SSingleton<SCheatTool> {
public:
    static constexpr const char* kButtonTemplate = "Prefabs/btnCheat";
    static constexpr const char* kLogConsoleTemplate = "Prefabs/Cheat/LogConsole";
    static constexpr const char* kFrameRateTemplate = "Prefabs/Cheat/FrameRateOverlay";
    static constexpr const char* kButtonName = "CHEAT_BUTTON";

    const char* typeName() const override { return "SCheatTool"; }

    // The floating console button, the log console overlay, the frame-rate overlay: made on
    // first use from their templates, or none.
    eng::Handle<eng::Object> BtnCheat, BtnLogger, gLumenFPS;
    // Never offered as commands: the service's own plumbing and its engine callbacks (the
    // engine has no immediate-mode drawing step; its name stays listed all the same).
    std::vector<std::string> excludeMethods = {
        "GetMethods", "OnInited", "CreateCheatButton", "CreateDebugButton", "ShowCheatButton",
        "onTick",     "onGui",    "onCreate",          "onDestroy"};

    void OnInited() override;
    void onDestroy() override;
    void CreateCheatButton();
    // Shows the floating button (and the service's own object, which HideCheatButton hides:
    // otherwise the hold area could never bring the console back).
    void ShowCheatButton();
    std::vector<CheatMethod> GetMethods() const;

    // --- the commands, in the order they are listed ---
    void HideCheatButton();
    void ShowDebugButton();
    void HideDebugButton();
    std::string ShowCurrentFrameRate();
    std::string ShowLanguageSystem();
    void SettingFps(int fps, int vSyncCount);
    void ChangeFps30();
    void ChangeFps60();
    void ShowLumenFPSDisplay();
    void HideLumenFPSDisplay();
    void ShowMessage();
    void ShowSuggest();
    void ShowForceUpdate();
    void RateInApp();
    void SetNotify(const std::string& title, const std::string& content, int min);
    void ShowAdsInterstitial();
    void ShowAdsReward();
    void ShowAdsBanner();
    void HideAdsBanner();
    void LoadScoreAtGameCenter();
    void DoSomeThing() {}
    void ExampleMethodA(const std::string& para1, int para2, float para3, const std::string& para4);
    bool ExampleMethodB(const std::string& para1, int para2, float para3);
    bool ExampleMethodC(const std::string& para1, int para2, float para3);
    bool ExampleMethodD(const std::string& para1, float para3, int para2);
    // Ours (game/cheat/CheatCommands.cpp).
    CheatReply ShowElement(const std::string& name);
    CheatReply SetTimeScale(float scale);
    CheatReply EndMatchNow();
    CheatReply AddGoal(CheatSlot slot, bool ownGoal);
    CheatReply SetMatchSeed(const std::string& code);
    std::string ShowReminderPlan();
    std::string ShowAnalyticsEvents(int count);
    std::string ReportScore(const std::string& leaderboard, int score);
    std::string ReadScores(const std::string& leaderboard);
    std::string ShowConfiguration();
    CheatReply ShowCrossPromotion();
    CheatReply SetAdNetwork(CheatNetwork network, int fillRate, float latency, AdFailure failure);
    CheatReply AskAdsConsentAgain();

    // The largest time scale SetTimeScale takes.
    static constexpr float kMaxTimeScale = 8;
    // The most events ShowAnalyticsEvents lists.
    static constexpr int kMaxEventsShown = 200;

    // The in-house logger's last kLogLines lines since the console came up, oldest first, for
    // the log console; lines may come from any thread. `LogCount` counts every line taken.
    static constexpr std::size_t kLogLines = 120;
    std::vector<std::string> LogLines() const;
    std::uint64_t LogCount() const;

private:
    struct LogBook {
        mutable std::mutex lock;
        std::deque<std::string> lines;
        std::uint64_t count = 0;
    };
    void CreateDebugButton();
    eng::Object* CreateOnce(eng::Handle<eng::Object>& field, const char* path);

    std::shared_ptr<LogBook> log_ = std::make_shared<LogBook>();
    int logToken_ = 0;
};

}  // namespace decider
