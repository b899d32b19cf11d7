// The match flow: moves the app between loading, menu, a match being set up, counted down,
// played, paused and ended, by ordering the scene controller, the UI, audio, the time scale
// and screen sleep. Screens and dialogs never switch states themselves; they call this.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/random.h"
#include "game/core/SSingleton.h"
#include "game/sdk/native/SNativeMobile.h"

namespace decider {

enum class VibrateType : int { Click = 0, Wrong = 1, Bigo = 2 };

class LevelManager : public SSingleton<LevelManager> {
public:
    const char* typeName() const override { return "LevelManager"; }

    // The chosen game mode, 1 to 6; -1 before one is chosen. Kept across replays.
    int MatchId = -1;

    void OnInited() override;
    void StartApp();
    void NewGame();
    void NewMatch();
    void ReadyMatch();
    void StartMatch();
    void PauseMatch(bool paused);
    void EndMatch();
    void BackToMenu();
    // From ReadyMatch to the result (pauses included); a match left early is no longer on.
    bool IsMatchOn() const { return matchOn; }
    // The match just played again (its code, mode and time) with slots 0 and 1 exchanged for
    // that match only, straight to its countdown; the stored order comes back when it is left
    // (NewMatch, BackToMenu). Called on a swapped replay, it plays the original sides again.
    void ReplaySwapped();
    // `frequency` is a chance in percent; OnComplete runs at the next tween update, never
    // during the call. A later call drops an earlier one that has not run yet.
    void ShowAdsAtChanging(int frequency, std::function<void()> OnComplete, bool isCustomAds = false);
    void ShowRateUs();
    void ActiveVibrate(VibrateType v);
    void SetVibrate(bool on);
    bool IsVibrated() const { return isVibrated; }
    // What the native services made of the request (the caller tells the user).
    NativeResult OnLikeButton();
    NativeResult OnRateButton();
    NativeResult OnMoreButton();
    NativeResult OnShareButton();

    // Every random draw of a match (launches, shuffles, side draws) comes from this stream,
    // seeded with the match's own seed at NewMatch, so nothing outside the match (the loading
    // bar, ad chances) can change it and the seed alone replays the match.
    eng::Random& MatchRandom() { return matchRandom; }
    // The match's sound track (goal sound variants, the shuffled music track): a stream of its
    // own derived from the match's seed, so the same code sounds the same and the sounds leave
    // the match's draws alone.
    eng::Random& MatchSoundRandom() { return matchSoundRandom; }
    std::uint64_t MatchSeed() const { return matchSeed; }
    // The seed of the next NewMatch only (the command line's --seed); afterwards seeds are
    // drawn from the app's stream again.
    void SetNextMatchSeed(std::optional<std::uint64_t> seed) { nextMatchSeed = seed; }
    // The match time in seconds that matches play: the one set here (the headless commands'
    // --time, for every match from now on) or else the stored one held to the configured
    // bounds, so a stored value out of range never plays as it stands.
    void SetMatchTime(std::optional<int> seconds) { matchTime = seconds; }
    int MatchTime() const;
    // While on, every match is a golden-goal period: its first goal ends it at once, and its
    // clock still ends it when no goal comes (a level knockout match's extra period).
    void SetGoldenGoal(bool on) { goldenGoal = on; }
    bool GoldenGoal() const { return goldenGoal; }
    // A tournament being watched: at each NewMatch `setUp` readies the next of its matches (mode,
    // seed, time, golden goal, the two entrants) and returns false when there is none (nothing
    // is drawn then); `ended` gets each match's two scores at EndMatch. Unset outside one.
    // `home` takes BackToMenu's place once the scene is cleared, returning false to let the menu
    // show after all. `follows` says whether another match is still to play (the result's play
    // button leads to it, or else to the champion); `verdict`, what the tournament made of the
    // match just ended, in a line for its result ("" for nothing to say).
    struct TournamentHooks {
        std::function<bool()> setUp;
        std::function<void(int score1, int score2)> ended;
        std::function<bool()> home;
        std::function<bool()> follows;
        std::function<std::string()> verdict;
    };
    void SetTournamentHooks(std::optional<TournamentHooks> hooks) { tournamentHooks = std::move(hooks); }
    bool InTournament() const { return tournamentHooks.has_value(); }
    // Outside a tournament, and in one that does not say, another match follows.
    bool TournamentMatchFollows() const {
        return !tournamentHooks || !tournamentHooks->follows || tournamentHooks->follows();
    }
    std::string TournamentVerdict() const {
        return tournamentHooks && tournamentHooks->verdict ? tournamentHooks->verdict() : std::string();
    }
    // The seed as users see it: upper-case hex in groups of four, at least eight digits
    // ("7F3A-21C9").
    static std::string MatchCode(std::uint64_t seed);

protected:
    void onStart() override { StartApp(); }

private:
    void keepScreenAwake(bool awake);
    void seedMatch();
    bool isVibrated = true;
    bool matchOn = false;
    eng::Random matchRandom;
    eng::Random matchSoundRandom;
    std::uint64_t matchSeed = 0;
    std::optional<std::uint64_t> nextMatchSeed;
    std::optional<int> matchTime;
    bool goldenGoal = false;
    std::optional<TournamentHooks> tournamentHooks;
};

}  // namespace decider
