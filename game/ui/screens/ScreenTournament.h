// The tournament screen: its set-up (how many countries, from where, the format, the game, the
// match time), then its rounds and tables with the next match, watched on the normal match road
// or simulated in worker processes with a progress bar, and at the end the champion with the
// path to the title. A tournament left unfinished (the app closed or killed) comes back here.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/tournament/EntrantPicks.h"
#include "game/tournament/TournamentRoad.h"
#include "game/ui/framework/LayerBases.h"
#include "game/ui/screens/TournamentBracketView.h"

namespace decider {

class ScreenTournament : public BaseScreen {
public:
    static constexpr const char* kClassName = "ScreenTournament";
    const char* ClassName() const override { return kClassName; }
    ScreenTournament();
    ~ScreenTournament() override;

    // Set in the template.
    eng::Handle<eng::ui::Text> tmpStatus, tmpBoard, tmpChampion, tmpPath;
    eng::Handle<eng::ui::Button> btnHome, btnWatch, btnNext, btnRound, btnAll;
    eng::Handle<eng::ui::Button> btnAbandon;
    eng::Handle<eng::ui::Button> btnCount, btnFrom, btnFormat, btnGame, btnTime, btnStart, btnNew;
    eng::Handle<eng::ui::Button> btnShare, btnPick, btnClearPicks;
    eng::Handle<eng::ui::Text> tmpPicked;
    eng::Handle<eng::Object> gBoard, gProgress, gBar, gPlay, gSetup, gChampion, gConfetti;

    void Init() override;
    // Resumes the stored tournament if there is one, and shows where it stands.
    void Show(const BusValue& data) override;
    bool OnBackPressed() override;

    void OnClickedHomeButton();
    void OnClickedWatchButton();
    void OnClickedNextButton() { Simulate(Scope::Next); }
    void OnClickedRoundButton() { Simulate(Scope::Round); }
    void OnClickedAllButton() { Simulate(Scope::All); }
    // Asks, then forgets the tournament under way and goes back to the set-up.
    void OnClickedAbandonButton();
    void Abandon();
    void OnClickedCountButton();
    void OnClickedFromButton();
    void OnClickedFormatButton();
    void OnClickedGameButton();
    void OnClickedTimeButton();
    void OnClickedStartButton();
    void OnClickedNewButton();
    // The champion's screen through the share sheet, as a match's result is shared.
    void OnClickedShareButton();

    // The set-up as chosen now, drawn from `seed` ("random N countries" of the chosen continent).
    std::optional<TournamentSettings> SetupSettings(std::uint64_t seed, std::string* problem = nullptr) const;
    TournamentRoad* Road() { return road.get(); }
    // The board's picture of the tournament (made in Init).
    TournamentBracketView* Bracket() const { return bracket.get(); }
    void OnClickedZoomInButton();
    void OnClickedZoomOutButton();
    bool Simulating() const { return job != nullptr; }
    // Starts on the given settings (the tour and tests; the start button draws its own seed).
    bool StartWith(const TournamentSettings& settings);
    // Waits for the simulation under way and takes its scores (tests and the tour).
    void FinishSimulation();
    // Waits for the batch of matches under way without taking it: the screen's next tick does.
    void WaitForBatch();
    // A lot being shown: the match it settled (round, match).
    std::optional<std::pair<int, int>> ShowingLot() const;
    static constexpr float kLotDuration = 3.2f;

    enum class Scope { Next, Round, All };
    void Simulate(Scope scope);

    // Picks one entrant by name (a catalogue's icon or a typed name); a refusal is the app's
    // toast and leaves the picks as they were. Start uses the picks once there are 4 or more.
    bool PickEntrant(const std::string& name);
    void ClearPicks();
    // Opens the participant editor's catalogues and grid: each tapped icon or applied name is
    // one more pick.
    void OnClickedPickButton();
    const EntrantPicks& Picks() const { return picks; }

    // What the choices are.
    static const std::vector<int>& CountChoices();
    static const std::vector<int>& TimeChoices();

protected:
    void onTick(float dt) override;

private:
    struct Job;
    void refresh();
    void startBatch();
    void takeBatch();
    void setLabel(const eng::Handle<eng::ui::Button>& button, const std::string& text);
    void showProgress(double share);
    void throwConfetti();
    void makeBracket();
    void noticeLots(bool quietly);
    void showLot(float dt);

    std::unique_ptr<TournamentRoad> road;
    eng::Handle<TournamentBracketView> bracket;
    eng::Handle<eng::ui::Button> btnZoomIn, btnZoomOut;
    // The tournament the board shows: fitted again when it changes.
    std::int64_t shownId = -1;
    // Knockout matches settled by lot, each shown once as it happens: seen, still to show, and
    // the one on screen with its clock.
    std::set<std::pair<int, int>> lotsSeen;
    std::deque<std::pair<int, int>> lotsToShow;
    float lotClock = 0;
    eng::Handle<eng::Object> gLot;
    eng::Handle<eng::ui::Text> tmpLotA, tmpLotB, tmpLotResult;
    std::unique_ptr<Job> job;
    std::optional<Scope> simulating;
    int simulateRound = -1;
    int simulateDone = 0, simulateTotal = 0;
    std::string notice;
    // Set-up choices.
    EntrantPicks picks;
    int countChoice = 2, fromChoice = 0, formatChoice = 0, gameChoice = 0, timeChoice = 2;
};

}  // namespace decider
