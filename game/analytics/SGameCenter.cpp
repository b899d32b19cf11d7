/*
 * Signs the local player in and passes scores to and from the store's score table. Init leads to
 * ActiveGameCenter, which signs in if the table can be reached and then broadcasts the result to
 * listeners. The table is looked up again on each use, so a store that becomes unavailable after
 * sign-in makes reports drop and lists come back empty.
 */
#include "game/analytics/SGameCenter.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "game/core/Platform.h"
#include "game/sdk/core/SListenerManager.h"

namespace decider {
namespace {

// Text of nothing but whitespace gives an empty string. For " top " first is 1 and last is 3, so
// three characters are kept.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string desktopUser() {
    // getenv may return null, which must not reach the string constructor.
    const char* user = std::getenv("USER");
    return user && *user ? std::string(user) : std::string("Player");
}

}  // namespace

void SGameCenter::Init(const GameCenterModel& value) {
    data = value;
    if (value.IsOn == 1) ActiveGameCenter();
}

eng::ScoreTable* SGameCenter::table() const {
    PlatformServices* platform = Platform::Get();
    // Reads pass this check too, so a read-only store lists no places.
    if (!platform || !platform->store || platform->store->readOnly()) return nullptr;
    return platform->store->scores();
}

void SGameCenter::ActiveGameCenter() {
    // Done before the sign-in broadcast, so a listener that reports a score at once uses the
    // trimmed id.
    if (data) data->LeaderboardID = trimmed(data->LeaderboardID);
    localPlayer = desktopUser();
    ProcessAuthentication(table() != nullptr);
}

void SGameCenter::ProcessAuthentication(bool success) {
    signedIn = success;
    if (success && SListenerManager::HasInstance())
        SListenerManager::Instance()->Broadcast(SListenType::GAMECENTER_AUTHENTICATED);
}

void SGameCenter::ShowLeaderboardUI() {
    if (!data) return;
    if (SListenerManager::HasInstance())
        SListenerManager::Instance()->Broadcast(SListenType::ANALYTIS_RECORD, std::string("s_leaderboard"));
    // The event above is recorded even when no screen is set to show the places.
    if (showLeaderboard) showLeaderboard(data->LeaderboardID, Places(data->LeaderboardID));
}

void SGameCenter::ShowAchievenment() {}

void SGameCenter::ReportAchievement(const std::string& achievementId, double progress) {
    (void)progress;
    // No achievements are kept on the machine.
    eng::logInfo("Failed to report achievement ", achievementId);
}

void SGameCenter::ReportScore(int score) {
    if (data) ReportScore(data->LeaderboardID, score);
}

void SGameCenter::ReportScore(const std::string& leaderboardID, std::int64_t score) {
    if (!signedIn) return;
    if (eng::ScoreTable* scores = table()) scores->report(leaderboardID, localPlayer, score);
}

void SGameCenter::RetrieveScore(const std::string& leaderboardID,
                                const std::function<void(std::int64_t)>& OnComplete) {
    if (!signedIn || !OnComplete) return;
    eng::ScoreTable* scores = table();
    std::optional<std::int64_t> mine = scores ? scores->score(leaderboardID, localPlayer) : std::nullopt;
    // Called before this method returns; a stored score of -1 looks the same as none.
    OnComplete(mine.value_or(-1));
}

std::vector<eng::ScoreEntry> SGameCenter::Places(const std::string& leaderboardID, int limit) const {
    eng::ScoreTable* scores = table();
    return scores ? scores->top(leaderboardID, limit) : std::vector<eng::ScoreEntry>{};
}

}  // namespace decider
