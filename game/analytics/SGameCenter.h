// Leaderboards kept on the machine: the player is signed in as the local user, and scores per
// leaderboard id live in the store. Only the developer console reports and reads scores.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/storage/storage.h"
#include "game/sdk/config/SDataModel.h"

namespace decider {

class SGameCenter : public eng::Component {
public:
    const char* typeName() const override { return "SGameCenter"; }

    // The leaderboard screen lists at most this many places.
    static constexpr int kShownPlaces = 10;

    // Keeps the configuration; IsOn 1 signs the player in at once.
    void Init(const GameCenterModel& value);
    // Trims the leaderboard id and signs the local player in (there is nothing to refuse it
    // unless the store is missing); GAMECENTER_AUTHENTICATED follows on success.
    void ActiveGameCenter();
    bool IsInitialized() const { return signedIn; }
    bool IsAvailable() const { return true; }
    // The local player's name on the leaderboards: the desktop user's login name.
    const std::string& LocalPlayer() const { return localPlayer; }

    // Records "s_leaderboard" and shows the configured leaderboard's places (none without a
    // configuration).
    void ShowLeaderboardUI();
    void ShowAchievenment();
    void ReportAchievement(const std::string& achievementId, double progress);

    // Only while signed in; the best score per player is kept.
    void ReportScore(int score);
    void ReportScore(const std::string& leaderboardID, std::int64_t score);
    // The player's own score on that leaderboard, -1 when there is none or it cannot be read;
    // never called back before sign-in.
    void RetrieveScore(const std::string& leaderboardID, const std::function<void(std::int64_t)>& OnComplete);
    // The places of a leaderboard, highest first.
    std::vector<eng::ScoreEntry> Places(const std::string& leaderboardID, int limit = kShownPlaces) const;

    // What the leaderboard screen shows; set by whoever draws it (the console's popup).
    std::function<void(const std::string& leaderboardID, const std::vector<eng::ScoreEntry>&)>
        showLeaderboard;

    std::optional<GameCenterModel> data;

private:
    void ProcessAuthentication(bool success);
    eng::ScoreTable* table() const;

    bool signedIn = false;
    std::string localPlayer;
};

}  // namespace decider
