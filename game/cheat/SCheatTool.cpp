/*
 * Runs the developer console's service: it captures log lines for display, builds the console's
 * overlays from templates, and supplies the table of commands with their bodies. OnInited hooks
 * the logger and then makes the floating button; from then on log lines flow through PlainLogLine
 * into a bounded, mutex-guarded book that LogLines and LogCount read. The overlays go through
 * CreateOnce, which parents them to the service's own object, so hiding that object hides them
 * too. GetMethods binds names to member functions, and those commands mostly forward to the SDK,
 * ads and frame-rate services. onDestroy unhooks the logger before the singleton base is torn
 * down.
 */
#include "game/cheat/SCheatTool.h"

#include <cstdlib>
#include <string_view>

#include "engine/resources/resources.h"
#include "engine/ui/ui.h"
#include "game/ads/SAdsManager.h"
#include "game/analytics/SGameCenter.h"
#include "game/cheat/CheatToolButton.h"
#include "game/core/Platform.h"
#include "game/sdk/core/SManager.h"
#include "game/sdk/notify/SPushNotification.h"
#include "game/sdk/util/SLogger.h"

namespace decider {
namespace {

// Null when there is no platform or it has no device, so callers must test the result before using
// it.
eng::FrameRate* DeviceFrameRate() {
    PlatformServices* p = Platform::Get();
    return p && p->device ? &p->device->frameRate : nullptr;
}

// std::to_string prints six decimals, so 0.5 starts as "0.500000" and is trimmed to "0.5". For 100
// the trimming stops at the point in "100.", which is then dropped too, leaving "100" with its own
// zeros intact.
std::string Number(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The desktop's language as the locale settings name it ("de_DE.UTF-8" is German).
std::string SystemLanguageName() {
    const char* value = nullptr;
    // The order is the precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A variable
    // set to an empty string counts as unset and the next one is tried.
    for (const char* key : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(key); v && *v) {
            value = v;
            break;
        }
    // Two letters are enough for the table: "pt_BR.UTF-8" becomes "pt". A shorter value such as
    // "C" is taken whole, matches no row and ends as "Unknown", as does having no value.
    const std::string_view code = value ? std::string_view(value).substr(0, 2) : std::string_view();
    static constexpr std::pair<std::string_view, const char*> kNames[] = {
        {"en", "English"}, {"vi", "Vietnamese"}, {"fr", "French"}, {"de", "German"},  {"es", "Spanish"},
        {"it", "Italian"}, {"pt", "Portuguese"}, {"nl", "Dutch"},  {"ru", "Russian"}, {"ja", "Japanese"},
        {"ko", "Korean"},  {"zh", "Chinese"},    {"pl", "Polish"}, {"tr", "Turkish"}, {"sv", "Swedish"},
        {"th", "Thai"},    {"id", "Indonesian"}, {"ar", "Arabic"}, {"cs", "Czech"},   {"da", "Danish"}};
    for (const auto& [c, name] : kNames)
        if (c == code) return name;
    return "Unknown";
}

// The logger's final line without its colour mark-up: "[Tessarin] message".
std::string PlainLogLine(const std::string& line) {
    std::string plain;
    plain.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '<') {
            const std::size_t close = line.find('>', i);
            const std::string_view tag =
                std::string_view(line).substr(i + 1, close == std::string::npos ? 0 : close - i - 1);
            // Just the bold and colour tags are dropped. A '<' that opens some other text, or is
            // never closed, is copied as it stands, so a message such as "a < b" survives.
            if (close != std::string::npos &&
                (tag == "b" || tag == "/b" || tag == "/color" || tag.starts_with("color="))) {
                // Lands on the '>' itself; the loop's own increment then steps past it.
                i = close;
                continue;
            }
        }
        plain += line[i];
    }
    // Closes up the double space after the first bracketed prefix: in "[Tessarin]  hello" the
    // bracket is at 9, and erasing one character at 10 leaves a single space.
    if (const std::size_t at = plain.find("]  "); at != std::string::npos) plain.erase(at + 1, 1);
    return plain;
}

}  // namespace

void SCheatTool::OnInited() {
    (void)Instance();  // found now, while active: a hidden console is still this one
    // The book outlives the service for a line logged on another thread while it goes.
    std::weak_ptr<LogBook> book = log_;
    logToken_ = SLogger::AddOnLog([book](Channel channel, Priority priority, const std::string& message) {
        // Holding the shared pointer keeps the book alive until this callback returns; once the
        // service has released it, the line is dropped.
        auto b = book.lock();
        if (!b) return;
        (void)channel;  // the line names it
        std::string line = PlainLogLine(message);
        // Marks severity in the text itself, as the colours are gone by now: "! " for a warning,
        // "!! " for anything above it.
        if (priority >= Priority::Warning) line = (priority == Priority::Warning ? "! " : "!! ") + line;
        // Taken only after the text is ready, so the lock covers just the change to the book.
        std::lock_guard guard(b->lock);
        b->lines.push_back(std::move(line));
        // At most kLogLines lines stay: with 120 held, the next one pushes out the oldest.
        if (b->lines.size() > kLogLines) b->lines.pop_front();
        // Keeps rising after the deque is full, so a reader can tell that new lines came even
        // though the number of lines held no longer changes.
        ++b->count;
    });
    CreateCheatButton();
}

void SCheatTool::onDestroy() {
    // A token of 0 stands for no listener. It is reset afterwards, so a repeated call does not
    // remove the listener twice.
    if (logToken_) SLogger::RemoveOnLog(logToken_);
    logToken_ = 0;
    SSingleton<SCheatTool>::onDestroy();
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on logging.
std::vector<std::string> SCheatTool::LogLines() const {
    std::lock_guard guard(log_->lock);
    return {log_->lines.begin(), log_->lines.end()};
}

std::uint64_t SCheatTool::LogCount() const {
    std::lock_guard guard(log_->lock);
    return log_->count;
}

// Returns the object already held in the field, or builds it from the template as a child of the
// service's object. The field is set only on success, so after a failure it stays empty and the
// next call tries again.
eng::Object* SCheatTool::CreateOnce(eng::Handle<eng::Object>& field, const char* path) {
    if (field) return field.get();
    PlatformServices* p = Platform::Get();
    if (!p || !p->registry || !p->resources) return nullptr;
    // A template that is not among the resource roots gives null here, before any instantiation is
    // attempted.
    if (!p->resources->roots().locate(std::string(path) + ".json")) return nullptr;
    auto built = eng::instantiate(world(), *p->registry, *p->resources, path, &object());
    if (!built) return nullptr;
    eng::Object* o = built.value();
    // A canvas root is scaled by its canvas to the screen.
    if (!o->getComponent<eng::ui::Canvas>()) o->setLocalScale({1, 1, 1});
    o->setAsLastSibling();
    field = o;
    return o;
}

void SCheatTool::CreateCheatButton() {
    // With a button already made this returns at once, without renaming or showing it; bringing
    // back a hidden one is ShowCheatButton's work.
    if (BtnCheat) return;
    eng::Object* button = CreateOnce(BtnCheat, kButtonTemplate);
    if (!button) return;
    button->setName(kButtonName);
    ShowCheatButton();
}

void SCheatTool::ShowCheatButton() {
    // The button is a child of this object and cannot appear while its parent is inactive, so the
    // parent is switched on even when no button was made.
    object().setActive(true);
    eng::Object* button = BtnCheat.get();
    if (!button) return;
    button->setActive(true);
    if (auto* b = button->getComponentInChildren<CheatToolButton>(true)) b->Show();
}

void SCheatTool::CreateDebugButton() {
    CreateOnce(BtnLogger, kLogConsoleTemplate);
}

// The table is written by hand and rebuilt on each call, so a new command needs a row here to be
// listed. Parameter names go in the order of the C++ signature, which is why ExampleMethodD has
// "para3" before "para2"; some rows pair a name with a value, such as 1.0f for "scale".
std::vector<CheatMethod> SCheatTool::GetMethods() const {
    // In the order the methods are declared in SCheatTool.h.
    std::vector<CheatMethod> all = {
        BindCheat("HideCheatButton", &SCheatTool::HideCheatButton),
        BindCheat("ShowDebugButton", &SCheatTool::ShowDebugButton),
        BindCheat("HideDebugButton", &SCheatTool::HideDebugButton),
        BindCheat("ShowCurrentFrameRate", &SCheatTool::ShowCurrentFrameRate),
        BindCheat("ShowLanguageSystem", &SCheatTool::ShowLanguageSystem),
        BindCheat("SettingFps", &SCheatTool::SettingFps, {"fps", "vSyncCount"}),
        BindCheat("ChangeFps30", &SCheatTool::ChangeFps30),
        BindCheat("ChangeFps60", &SCheatTool::ChangeFps60),
        BindCheat("ShowLumenFPSDisplay", &SCheatTool::ShowLumenFPSDisplay),
        BindCheat("HideLumenFPSDisplay", &SCheatTool::HideLumenFPSDisplay),
        BindCheat("ShowMessage", &SCheatTool::ShowMessage),
        BindCheat("ShowSuggest", &SCheatTool::ShowSuggest),
        BindCheat("ShowForceUpdate", &SCheatTool::ShowForceUpdate),
        BindCheat("RateInApp", &SCheatTool::RateInApp),
        BindCheat("SetNotify", &SCheatTool::SetNotify, {"title", "content", "min"}),
        BindCheat("ShowAdsInterstitial", &SCheatTool::ShowAdsInterstitial),
        BindCheat("ShowAdsReward", &SCheatTool::ShowAdsReward),
        BindCheat("ShowAdsBanner", &SCheatTool::ShowAdsBanner),
        BindCheat("HideAdsBanner", &SCheatTool::HideAdsBanner),
        BindCheat("LoadScoreAtGameCenter", &SCheatTool::LoadScoreAtGameCenter),
        BindCheat("DoSomeThing", &SCheatTool::DoSomeThing),
        BindCheat("ExampleMethodA", &SCheatTool::ExampleMethodA, {"para1", "para2", "para3", "para4"}),
        BindCheat("ExampleMethodB", &SCheatTool::ExampleMethodB, {"para1", "para2", "para3"}),
        BindCheat("ExampleMethodC", &SCheatTool::ExampleMethodC, {"para1", "para2", "para3"}),
        BindCheat("ExampleMethodD", &SCheatTool::ExampleMethodD, {"para1", "para3", "para2"}),
        // Ours.
        BindCheat("ShowElement", &SCheatTool::ShowElement, {{"name", "ScreenMenu"}}),
        BindCheat("SetTimeScale", &SCheatTool::SetTimeScale, {{"scale", 1.0f}}),
        BindCheat("EndMatchNow", &SCheatTool::EndMatchNow),
        BindCheat("AddGoal", &SCheatTool::AddGoal, {{"slot", CheatSlot::Home}, {"ownGoal", false}}),
        BindCheat("SetMatchSeed", &SCheatTool::SetMatchSeed, {"code"}),
        BindCheat("ShowReminderPlan", &SCheatTool::ShowReminderPlan),
        BindCheat("ShowAnalyticsEvents", &SCheatTool::ShowAnalyticsEvents, {{"count", 20}}),
        BindCheat("ReportScore", &SCheatTool::ReportScore, {"leaderboard", {"score", 100}}),
        BindCheat("ReadScores", &SCheatTool::ReadScores, {"leaderboard"}),
        BindCheat("ShowConfiguration", &SCheatTool::ShowConfiguration),
        BindCheat("ShowCrossPromotion", &SCheatTool::ShowCrossPromotion),
        BindCheat("SetAdNetwork", &SCheatTool::SetAdNetwork,
                  {{"network", CheatNetwork::AdMob},
                   {"fillRate", 100},
                   {"latency", 0.5f},
                   {"failure", AdFailure::None}}),
        BindCheat("AskAdsConsentAgain", &SCheatTool::AskAdsConsentAgain),
    };
    std::vector<CheatMethod> offered;
    for (CheatMethod& m : all) {
        bool excluded = false;
        // Compares whole names, case included. The default exclusions have no row in the table, so
        // the filter has an effect once a command's own name, such as "AddGoal", is added to
        // excludeMethods.
        for (const std::string& e : excludeMethods) excluded = excluded || e == m.name;
        if (!excluded) offered.push_back(std::move(m));
    }
    return offered;
}

// Deactivates the service's whole object, not just the button, so the log console and the
// frame-rate overlay beneath it disappear as well. ShowCheatButton reverses this.
void SCheatTool::HideCheatButton() {
    object().setActive(false);
}

void SCheatTool::ShowDebugButton() {
    CreateDebugButton();
    // The handle is still empty if the template could not be built, and the command then does
    // nothing.
    if (eng::Object* o = BtnLogger.get()) o->setActive(true);
}

void SCheatTool::HideDebugButton() {
    if (eng::Object* o = BtnLogger.get()) o->setActive(false);
}

std::string SCheatTool::ShowCurrentFrameRate() {
    const eng::FrameRate* rate = DeviceFrameRate();
    const int vsync = rate ? rate->vSyncCount() : 0;
    // Without a device the target comes from the world's clock, and the sync count above is
    // reported as 0.
    const int target = rate ? rate->targetFrameRate() : world().clock().targetFrameRate();
    return "Vertical sync count: " + std::to_string(vsync) + "\nTarget frame rate: " + std::to_string(target);
}

std::string SCheatTool::ShowLanguageSystem() {
    const eng::FrameRate* rate = DeviceFrameRate();
    const int target = rate ? rate->targetFrameRate() : world().clock().targetFrameRate();
    return SystemLanguageName() + " --- " + std::to_string(target);
}

// Has no effect without a device; the world's clock, which the two reports above fall back on, is
// not changed here.
void SCheatTool::SettingFps(int fps, int vSyncCount) {
    if (eng::FrameRate* rate = DeviceFrameRate()) {
        rate->setVSyncCount(vSyncCount);
        rate->setTargetFrameRate(fps);
    }
}

void SCheatTool::ChangeFps30() {
    // Passes 0 as the sync count, so a count set earlier through SettingFps is overwritten along
    // with the target.
    SettingFps(30, 0);
}

void SCheatTool::ChangeFps60() {
    SettingFps(60, 0);
}

void SCheatTool::ShowLumenFPSDisplay() {
    eng::Object* o = CreateOnce(gLumenFPS, kFrameRateTemplate);
    if (!o) return;
    o->setActive(true);
    // Handed over on every show, not just when the overlay is built; the pointer is null when
    // there is no device.
    if (auto* overlay = o->getComponentInChildren<eng::ui::FrameRateOverlay>(true))
        overlay->setFrameRate(DeviceFrameRate());
}

void SCheatTool::HideLumenFPSDisplay() {
    if (eng::Object* o = gLumenFPS.get()) o->setActive(false);
}

void SCheatTool::ShowMessage() {
    SManager::Instance()->ShowMessage("This is message !!", 3, 20);
}

void SCheatTool::ShowSuggest() {
    SManager::Instance()->ShowSuggestPopup();
}

void SCheatTool::ShowForceUpdate() {
    SManager::Instance()->ShowForceUpdate();
}

void SCheatTool::RateInApp() {
    SManager::Instance()->RateUs(true);
}

void SCheatTool::SetNotify(const std::string& title, const std::string& content, int min) {
    // Without a notification service nothing is scheduled, and the command gives no sign of it.
    if (SPushNotification* noti = SManager::Instance()->Noti()) noti->SetNotify(title, content, min);
}

void SCheatTool::ShowAdsInterstitial() {
    SAdsManager::Instance()->ShowInterstitial(false);
}

void SCheatTool::ShowAdsReward() {
    SAdsManager::Instance()->ShowRewardVideo("test");
}

void SCheatTool::ShowAdsBanner() {
    SAdsManager::Instance()->ShowBanner(false);
}

void SCheatTool::HideAdsBanner() {
    SAdsManager::Instance()->HideBanner();
}

void SCheatTool::LoadScoreAtGameCenter() {
    SManager* sdk = SManager::Instance();
    SGameCenter* center = sdk->GameCenter();
    if (!center) return;
    const SDataModel* data = sdk->Data();
    // With no SDK data the request still goes out, with an empty id.
    const std::string id = data ? data->GameCenter.LeaderboardID : std::string();
    // The score comes back through the callback, so it is written to the log and is not returned
    // as the command's result.
    center->RetrieveScore(
        id, [](std::int64_t score) { SLogger::Log(" RetrieveScore : " + std::to_string(score)); });
}

void SCheatTool::ExampleMethodA(const std::string& para1, int para2, float para3, const std::string& para4) {
    SLogger::Log("ExampleMethodA " + para1 + " + para2:  " + std::to_string(para2) + " : " + Number(para3) +
                 " : " + para4);
}

bool SCheatTool::ExampleMethodB(const std::string& para1, int para2, float para3) {
    SLogger::Log("ExampleMethodB " + para1 + " + para2:  " + std::to_string(para2) + " : " + Number(para3));
    return true;
}

// Logs just as ExampleMethodB does but returns false, so the pair covers both results of a bool
// command.
bool SCheatTool::ExampleMethodC(const std::string& para1, int para2, float para3) {
    SLogger::Log("ExampleMethodC " + para1 + " + para2:  " + std::to_string(para2) + " : " + Number(para3));
    return false;
}

// Takes the float before the int, yet logs para2 first, so its line has the same layout as those
// of B and C.
bool SCheatTool::ExampleMethodD(const std::string& para1, float para3, int para2) {
    SLogger::Log("ExampleMethodD " + para1 + " + para2:  " + std::to_string(para2) + " : " + Number(para3));
    return false;
}

}  // namespace decider
