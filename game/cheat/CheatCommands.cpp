// The console's own commands, after the classic list: they reach each service through its
// shared instance and say plainly when there is nothing to act on.
#include <cctype>
#include <cmath>
#include <ctime>
#include <string_view>

#include "engine/tween/tween.h"
#include "game/ads/SAdsManager.h"
#include "game/analytics/AnalyticManager.h"
#include "game/analytics/SGameCenter.h"
#include "game/cheat/CheatParse.h"
#include "game/cheat/SCheatTool.h"
#include "game/core/LevelManager.h"
#include "game/core/Platform.h"
#include "game/scenes/SceneController.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SManager.h"
#include "game/sdk/notify/SPushNotification.h"
#include "game/sdk/promo/SSuggestApp.h"
#include "game/ui/framework/UIManager.h"

namespace decider {
namespace {

// The element's layer by its class name's prefix, as UI classes are named.
std::optional<UIType> LayerOf(std::string_view name) {
    // Matching is case-sensitive, and no prefix here begins another, so the order of the entries
    // does not matter.
    static constexpr std::pair<std::string_view, UIType> kPrefixes[] = {{"Screen", UIType::Screen},
                                                                        {"Hud", UIType::Hud},
                                                                        {"Popup", UIType::Popup},
                                                                        {"Notify", UIType::Notify},
                                                                        {"Overlap", UIType::Overlap}};
    // The name must go on after the prefix: "PopupSetting" gives Popup, but "Popup" alone gives
    // nothing.
    for (const auto& [prefix, type] : kPrefixes)
        if (name.starts_with(prefix) && name.size() > prefix.size()) return type;
    return std::nullopt;
}

// Letters, digits and underscores only. The name becomes part of a template path, so this keeps
// slashes and dots out of it.
bool IsPlainClassName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char can hold for non-ASCII text.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// The running match's scoreboard: a scene is drawn and its clock is running.
MatchInfo* PlayingScoreboard(eng::World& world) {
    // Each link may be missing, and every gap ends in nullptr: no controller, no scene, or a scene
    // without a scoreboard. The match clock is a tween found by the scoreboard object's id, so a
    // board whose tween is not active counts as not playing.
    if (!SceneController::HasInstance()) return nullptr;
    BaseScene* scene = SceneController::Instance()->CurScene();
    MatchInfo* board = scene ? scene->matchInfo.get() : nullptr;
    if (!board) return nullptr;
    const bool running = world.systemOrAdd<eng::TweenManager>().isActive(eng::tweenIdOf(board->object()));
    return running ? board : nullptr;
}

constexpr const char* kNoMatch = "no match is being played (start one and wait for the kick-off)";

std::string UtcTime(double seconds) {
    // Rounds down rather than toward zero, so times before 1970 also land on the second they fall
    // in: -0.5 becomes -1.
    const auto whole = static_cast<std::time_t>(std::floor(seconds));
    std::tm parts{};
    // gmtime_r fills the local struct instead of a shared buffer. It returns null when the year
    // cannot be represented, and the caller then gets "?".
    if (!::gmtime_r(&whole, &parts)) return "?";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// The configuration's switches are integers, and anything above 0 counts as on.
std::string OnOff(int isOn) {
    return isOn > 0 ? "on" : "off";
}

std::string Join(const std::vector<std::string>& items) {
    std::string s;
    // The separator goes in only once there is text before it: "a" and "b" give "a, b". An empty
    // list is shown as "-", so the line never ends in a blank.
    for (const std::string& i : items) s += (s.empty() ? "" : ", ") + i;
    return s.empty() ? "-" : s;
}

}  // namespace

CheatReply SCheatTool::ShowElement(const std::string& name) {
    const std::string trimmed = TrimCheatText(name);
    const std::optional<UIType> layer = LayerOf(trimmed);
    // Both checks come before the path is built, since the path uses the name and the layer is
    // dereferenced there.
    if (!IsPlainClassName(trimmed) || !layer)
        return CheatReply::Fail("'" + trimmed +
                                "' is not an element's class name (Screen..., Hud..., Popup..., Notify... or "
                                "Overlap..., e.g. PopupSetting)");
    UIManager* ui = UIManager::Instance();
    const std::string path = UIManager::TemplatePath(*layer, trimmed);
    // Looking for the template first separates a mistyped name from an element that exists but
    // fails to show, and each gets its own message.
    if (!ui->Resources().roots().locate(path + ".json")) return CheatReply::Fail("there is no " + path);
    if (!ui->ShowNamed(*layer, trimmed)) return CheatReply::Fail(trimmed + " could not be shown");
    return CheatReply::Done();
}

CheatReply SCheatTool::SetTimeScale(float scale) {
    // Written as a negated range so that NaN is refused too: its comparisons are all false, which
    // a plain test for values outside the range would let through.
    if (!(scale >= 0 && scale <= kMaxTimeScale))
        return CheatReply::Fail("scale: from 0 (frozen) to " +
                                std::to_string(static_cast<int>(kMaxTimeScale)));
    world().clock().setTimeScale(scale);
    return CheatReply::Done();
}

CheatReply SCheatTool::EndMatchNow() {
    // Before the kick-off no clock is running, so there is nothing to end and the command fails
    // with the hint in kNoMatch.
    MatchInfo* board = PlayingScoreboard(world());
    if (!board) return CheatReply::Fail(kNoMatch);
    // The clock's end is what ends a match: jump it there, so the result is the real one.
    world().systemOrAdd<eng::TweenManager>().killById(eng::tweenIdOf(board->object()), true);
    return CheatReply::Done();
}

CheatReply SCheatTool::AddGoal(CheatSlot slot, bool ownGoal) {
    MatchInfo* board = PlayingScoreboard(world());
    if (!board) return CheatReply::Fail(kNoMatch);
    board->UpdateScore(static_cast<int>(slot), ownGoal);
    return CheatReply::Done();
}

// Reads the code as one hexadecimal number, skipping dashes and accepting both letter cases.
// "7F3A-21C9" becomes 0x7F3A21C9. The seed is handed over only after the whole text has been
// accepted.
CheatReply SCheatTool::SetMatchSeed(const std::string& code) {
    std::uint64_t seed = 0;
    int digits = 0;
    for (char c : TrimCheatText(code)) {
        if (c == '-') continue;
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                  : -1;
        // Sixteen hex digits of 4 bits fill the 64-bit seed exactly, so a seventeenth is refused
        // before it could push the first ones out. Leading zeros count as digits, dashes do not.
        if (d < 0 || ++digits > 16)
            return CheatReply::Fail("code: '" + code +
                                    "' is not a match code (up to 16 hex digits, e.g. 7F3A-21C9)");
        // Each digit moves the earlier ones up one hex place: for "1F" the seed is 1, then 1 * 16
        // + 15 = 31.
        seed = seed * 16 + static_cast<std::uint64_t>(d);
    }
    // The digits are counted because the seed alone cannot tell empty input from a real zero: "0"
    // is a valid code, while "" or "--" is not.
    if (digits == 0) return CheatReply::Fail("code: needs a match code (hex digits, e.g. 7F3A-21C9)");
    LevelManager::Instance()->SetNextMatchSeed(seed);
    return CheatReply::Done();
}

std::string SCheatTool::ShowReminderPlan() {
    SPushNotification* noti = SManager::Instance()->Noti();
    if (!noti) return "Reminders are off (the configuration's PushNoti.IsOn is not 1).";
    const auto& plan = noti->Plan();
    if (plan.empty())
        return "Nothing planned yet: reminders are planned when the app goes to the background.";
    std::string text = std::to_string(plan.size()) + (plan.size() == 1 ? " reminder" : " reminders") +
                       (noti->IsTest ? " (test on)" : "") + ":";
    for (const SPushNotification::Planned& p : plan) {
        // Leftover seconds are dropped, then the minutes are split: 93780 seconds are 1563
        // minutes, shown as 1 d 2 h 3 min.
        const long minutes = static_cast<long>(p.timeDelayFromNow.count() / 60);
        text += "\n#" + std::to_string(p.index) + " in " + std::to_string(minutes / (60 * 24)) + " d " +
                std::to_string(minutes / 60 % 24) + " h " + std::to_string(minutes % 60) +
                " min: " + p.title + " - " + p.text;
    }
    return text;
}

std::string SCheatTool::ShowAnalyticsEvents(int count) {
    if (count < 1 || count > kMaxEventsShown)
        return "count: from 1 to " + std::to_string(kMaxEventsShown) + ", not " + std::to_string(count);
    // Flushed before the log is read, so that events the manager still holds can appear in the
    // list.
    if (AnalyticManager::HasInstance()) AnalyticManager::Instance()->Flush();
    PlatformServices* p = Platform::Get();
    eng::EventLog* log = p && p->store ? p->store->events() : nullptr;
    if (!log) return "No event record: the store is not open this run.";
    const std::vector<eng::StoredEvent> events = log->list();
    if (events.empty()) return "No events recorded yet.";
    // Capping at the list's size also protects the loop below, where the unsigned subtraction
    // would wrap around if more were asked for than exist.
    const std::size_t shown = std::min(events.size(), static_cast<std::size_t>(count));
    std::string text = "The newest " + std::to_string(shown) + " of " + std::to_string(events.size()) +
                       " events (UTC), newest last:";
    // Starts so that only the tail is printed: with 10 events and 3 asked for, it covers indexes
    // 7, 8 and 9.
    for (std::size_t i = events.size() - shown; i < events.size(); ++i)
        text += "\n" + UtcTime(events[i].time) + "  " + events[i].name;
    return text;
}

std::string SCheatTool::ReportScore(const std::string& leaderboard, int score) {
    const std::string id = TrimCheatText(leaderboard);
    if (id.empty()) return "leaderboard: needs an id";
    SGameCenter* center = SManager::Instance()->CreateGameCenter();
    // Signs in on demand, then asks again, because the attempt can fail. Nothing is reported
    // unless the second check passes.
    if (!center->IsInitialized()) center->ActiveGameCenter();
    if (!center->IsInitialized()) return "Not signed in to the leaderboards (no store this run).";
    center->ReportScore(id, score);
    // The reply includes a fresh reading of the board, so the effect of the report can be seen at
    // once.
    return "Reported " + std::to_string(score) + " for " + center->LocalPlayer() + " on '" + id + "'.\n" +
           ReadScores(id);
}

std::string SCheatTool::ReadScores(const std::string& leaderboard) {
    const std::string id = TrimCheatText(leaderboard);
    if (id.empty()) return "leaderboard: needs an id";
    SGameCenter* center = SManager::Instance()->CreateGameCenter();
    if (!center->IsInitialized()) center->ActiveGameCenter();
    // -1 stands for no score and remains if the callback does not run. The callback writes to this
    // local and the text is built right after the call, so the answer has to arrive before
    // RetrieveScore returns.
    std::int64_t mine = -1;
    center->RetrieveScore(id, [&mine](std::int64_t s) { mine = s; });
    std::string text = "'" + id + "': " + center->LocalPlayer() + " has " +
                       (mine < 0 ? std::string("no score") : std::to_string(mine));
    const std::vector<eng::ScoreEntry> places = center->Places(id);
    for (const eng::ScoreEntry& e : places)
        text += "\n" + std::to_string(e.rank) + ". " + e.player + "  " + std::to_string(e.score);
    return text;
}

// Builds a plain text summary from the configuration in use and changes nothing. Some numbers
// carry meaning: ApplyLang 1 is English and any other value Vietnamese, BannerPosition 0 is the
// bottom, and a negative OpenTime means app-open advertisements are off.
std::string SCheatTool::ShowConfiguration() {
    SDataModel* d = SManager::Instance()->Data();
    if (!d) return "No configuration is loaded.";
    const AdsModel& ads = d->AdsModel;
    std::string text = "Configuration " + std::to_string(d->ID) + ", downloads " + OnOff(d->IsDownload) +
                       (d->ConfigURL.empty() ? "" : " from " + d->ConfigURL);
    text += "\nApp: " + d->App.GameID + " '" + d->App.GameName + "', " +
            (d->App.IsVertical ? "portrait" : "landscape") + ", language " +
            (d->App.ApplyLang == 1 ? "English" : "Vietnamese");
    text += "\nAds " + OnOff(ads.IsOn) + ": AdMob " + OnOff(ads.Admob.IsOn) + ", Vireo " +
            OnOff(ads.Vireo.IsOn) + ", interstitials " + std::to_string(ads.InterstitialFrequency) +
            "%, banner at " + (ads.BannerPosition == 0 ? "the bottom" : "the top") + ", app-open " +
            (ads.OpenTime < 0 ? std::string("off") : std::to_string(ads.OpenTime));
    text += "\n  orders: banner " + Join(ads.BannerOrder) + "; interstitial " + Join(ads.InterstitialOrder) +
            "; rewarded " + Join(ads.RewardVideoOrder);
    text += "\nCross-promotion " + OnOff(d->Suggest.IsOn) + ": " +
            std::to_string(d->Suggest.Packages.size()) + " apps, every " +
            std::to_string(d->Suggest.ShowFrequency) + " starts";
    text += "\nReminders " + OnOff(d->PushNoti.IsOn) + ": " + std::to_string(d->PushNoti.Packpages.size()) +
            " texts";
    text += "\nLeaderboards " + OnOff(d->GameCenter.IsOn) +
            (d->GameCenter.LeaderboardID.empty() ? "" : ": '" + d->GameCenter.LeaderboardID + "'");
    text += "\nForced update " + OnOff(d->ForceUpdate.IsOn) + ", social " + OnOff(d->Social.IsOn) +
            ", developer page " + OnOff(d->Developer.IsOn);
    // This count comes from SDataManager, not from the configuration model used above.
    text += "\nApp starts counted: " + std::to_string(SDataManager::Instance()->GetOpenAppCount());
    return text;
}

CheatReply SCheatTool::ShowCrossPromotion() {
    SManager* sdk = SManager::Instance();
    SSuggestApp* suggest = sdk->Suggest();
    if (!suggest)
        return CheatReply::Fail("Cross-promotion is off (the configuration's Suggest.IsOn is not 1).");
    // Switched on is not enough: a promoted app needs its downloaded media before the popup has
    // something to show.
    if (!suggest->GetReadySuggest())
        return CheatReply::Fail("No promoted app has its picture or clip downloaded yet.");
    sdk->ShowSuggestPopup();
    // ShowSuggestPopup's outcome is read back from the manager, so a popup that did not appear is
    // reported as a failure.
    if (!sdk->IsShowedSuggest()) return CheatReply::Fail("The cross-promotion popup could not be shown.");
    return CheatReply::Done();
}

CheatReply SCheatTool::SetAdNetwork(CheatNetwork network, int fillRate, float latency, AdFailure failure) {
    // Everything other than AdMob maps to "vireo", so a new CheatNetwork value would need its own
    // case here.
    const char* name = network == CheatNetwork::AdMob ? "admob" : "vireo";
    SimAdNetwork* sim = SAdsManager::Instance()->Network(name);
    if (!sim)
        return CheatReply::Fail(std::string("The ") + name +
                                " network is off in the configuration in force.");
    // Both numbers are checked before the first setter runs, so a refused command leaves the
    // network's settings as they were.
    if (fillRate < 0 || fillRate > 100) return CheatReply::Fail("fillRate is a percentage, 0 to 100.");
    if (latency < 0) return CheatReply::Fail("latency is seconds, 0 or more.");
    sim->SetFillRate(fillRate);
    sim->SetLatency(latency);
    sim->SetFailure(failure);
    return CheatReply::Done();
}

CheatReply SCheatTool::AskAdsConsentAgain() {
    SAdsManager* ads = SAdsManager::Instance();
    // One available network is enough to ask again; the command is refused only when both are
    // missing.
    if (!ads->Network("admob") && !ads->Network("vireo"))
        return CheatReply::Fail("Advertising is off in the configuration in force.");
    ads->AskConsentAgain();
    return CheatReply::Done();
}

}  // namespace decider
