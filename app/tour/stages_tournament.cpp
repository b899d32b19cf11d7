// The tour's pictures of tournaments: the set-up, its picked entrants and the editor picking
// them, a group stage with its tables, knockout brackets of 16 and 64 (one zoomed in), a league
// table, a golden-goal match coming up, a lot drawn on screen, the final's result and the
// champion.
#include "app/tour/tour.h"
#include "app/tournament_command.h"
#include "game/core/Platform.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/participants/NotifyParticipantAdd.h"
#include "game/ui/screens/PopupComplete.h"
#include "game/ui/screens/PopupOption.h"
#include "game/ui/screens/ScreenLoading.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/screens/ScreenTournament.h"

namespace app::tour {
namespace {

using namespace decider;

// Gives null when the tournament screen did not come up, so callers check the result before using
// it.
ScreenTournament* toTournament(Context& c) {
    c.advance(ScreenLoading::kMaxDuration + 0.5);
    // Set before the tournament screen is opened, so the batch player is in place before a
    // simulation is asked for.
    if (auto* platform = Platform::Get()) platform->playMatchBatch = playMatchBatchInWorkers;
    if (auto* menu = UIManager::Instance()->GetExistScreen<ScreenMenu>()) menu->OnClickedTournamentButton();
    c.tick(2);
    return UIManager::Instance()->GetExistScreen<ScreenTournament>();
}

// A tournament of `count` countries drawn from a fixed code, its first `rounds` rounds simulated.
void started(Context& c, int count, TournamentFormat format, int rounds, int time = 15) {
    ScreenTournament* screen = toTournament(c);
    if (!screen) return;
    auto catalogue = loadEntrantCatalogue();
    if (!catalogue) return;
    TournamentSettings s;
    // `count` must not be above the number of countries in the catalogue. The first `count` are
    // taken, and the shuffle then changes their order, not who takes part.
    s.entrants.assign(catalogue->countries.begin(), catalogue->countries.begin() + count);
    eng::Random draw(0x70A);
    draw.shuffle(s.entrants);
    s.entrants.resize(static_cast<std::size_t>(count));
    s.format = format;
    s.game = kTournamentMixedGame;
    s.time = time;
    // This seed and the one for the shuffle are both fixed, so the stage asks for the same
    // tournament on every run.
    s.seed = 0x2026;
    // If the settings are refused, no round is simulated.
    if (!screen->StartWith(s)) return;
    // FinishSimulation completes one round before the next is asked for. Three rounds take a
    // knockout of eight from 8 to 4 to 2 to its champion; zero rounds leave the tournament at its
    // start, for stages that record or watch matches themselves.
    for (int r = 0; r < rounds; ++r) {
        screen->Simulate(ScreenTournament::Scope::Round);
        screen->FinishSimulation();
    }
    c.tick(2);
}

}  // namespace

// The stages bring a tournament to its picture in three ways: by simulating rounds, by recording
// chosen scores directly, or by watching a match through the popups' buttons.
std::vector<Stage> tournamentStages() {
    return {
        {"tournament_setup.png",
         "The tournament's set-up: how many countries, from where, the format, game and time",
         [](Context& c) { toTournament(c); }},
        {"tournament_picked.png", "The set-up with six entrants picked one by one and a typed name",
         [](Context& c) {
             ScreenTournament* screen = toTournament(c);
             if (!screen) return;
             // Five countries and, last, the typed name make the six entrants.
             for (const char* name : {"Brazil", "Japan", "Nigeria", "Canada", "France", "Lisbon Lions"})
                 screen->PickEntrant(name);
             c.tick(2);
         }},
        {"tournament_picking.png", "Picking entrants in the editor's grid: a second tap on a flag is refused",
         [](Context& c) {
             ScreenTournament* screen = toTournament(c);
             if (!screen) return;
             // Picked before the editor opens, so the same name picked again over the open grid is
             // the one refused.
             screen->PickEntrant("Brazil");
             screen->OnClickedPickButton();
             c.tick(3);
             screen->PickEntrant("Brazil");
             c.tick(10);
         }},
        {"tournament_picked_many.png", "Thirty-two entrants picked: the list takes more columns to fit",
         [](Context& c) {
             ScreenTournament* screen = toTournament(c);
             auto catalogue = loadEntrantCatalogue();
             if (!screen || !catalogue) return;
             // Steps of seven spread the picks over the catalogue: 0, 7, 14 and so on, wrapping
             // round at its end. No country comes twice as long as the number of countries is not
             // a multiple of seven. Thirty of these and the two typed names make 32.
             for (std::size_t i = 0; i < 30 && i < catalogue->countries.size(); ++i)
                 screen->PickEntrant(catalogue->countries[i * 7 % catalogue->countries.size()]);
             screen->PickEntrant("Lisbon Lions");
             screen->PickEntrant("The Office Eleven");
             c.tick(2);
         }},
        {"tournament_picking_marked.png",
         "Picking in the editor: its title and buttons say so, the picks are marked",
         [](Context& c) {
             ScreenTournament* screen = toTournament(c);
             if (!screen) return;
             screen->OnClickedPickButton();
             c.tick(3);
             auto* editor = UIManager::Instance()->GetExistNotify<NotifyParticipantAdd>();
             if (!editor || !editor->detailListController) return;
             std::vector<ParticipantAddDetailItemView*> icons;
             // Collects the cells in row order, leaving out those that are empty, inactive or
             // without data, so the positions tapped below count filled cells alone.
             for (ParticipantAddDetailRowItemView* row : editor->detailListController->ActiveRows())
                 for (const auto& h : row->Items)
                     if (h.get() && h->object().activeSelf() && h->Data()) icons.push_back(h.get());
             // A position past the end of the collected cells is skipped, so a shorter grid gets
             // fewer marks.
             for (std::size_t i : {0u, 3u, 6u, 7u, 12u})
                 if (i < icons.size()) editor->OnClickDetailItem(icons[i]);
             c.tick(2);
         }},
        {"tournament_groups.png",
         "A group stage after its first matchday: the next matchday and the group tables",
         [](Context& c) { started(c, 16, TournamentFormat::Groups, 1); }},
        {"tournament_bracket_16.png", "A knockout of 16 after its first round, the next match marked",
         [](Context& c) { started(c, 16, TournamentFormat::Knockout, 1); }},
        {"tournament_bracket_64.png", "A knockout of 64 with its first round under way",
         [](Context& c) {
             ScreenTournament* screen = toTournament(c);
             started(c, 64, TournamentFormat::Knockout, 0);
             if (!screen) return;
             // Asks for the next matches rather than the whole round, so the bracket is caught
             // with its first round under way.
             screen->Simulate(ScreenTournament::Scope::Next);
             screen->FinishSimulation();
             c.tick(2);
         }},
        {"tournament_bracket_64_zoomed.png", "The knockout of 64 zoomed in twice with its + button",
         [](Context& c) {
             started(c, 64, TournamentFormat::Knockout, 1);
             // Looked up here because `started` returns nothing; it is null if the screen never
             // came up.
             auto* screen = UIManager::Instance()->GetExistScreen<ScreenTournament>();
             if (!screen) return;
             screen->OnClickedZoomInButton();
             screen->OnClickedZoomInButton();
             c.tick(2);
         }},
        {"tournament_league.png", "A league of six after two rounds: its table and the round being played",
         [](Context& c) { started(c, 6, TournamentFormat::League, 2); }},
        {"tournament_drawn_lot.png",
         "A knockout match still level after three golden-goal periods: the lot drawn on screen",
         [](Context& c) {
             started(c, 4, TournamentFormat::Knockout, 0);
             auto* screen = UIManager::Instance()->GetExistScreen<ScreenTournament>();
             if (!screen || !screen->Road()) return;
             // The first match ends 1-1 and no golden-goal period has a goal.
             for (int i = 0; i < 8; ++i) {
                 // Asked again on each pass, because a recorded score changes what is to be played
                 // next. The list is held for the whole pass, so `p` stays valid while Record
                 // changes the tournament.
                 const std::vector<TournamentPlay> next = screen->Road()->Current().NextPlays();
                 // Rounds count from 0, so this stops once the first round is over. That takes
                 // five records: four for the first match (1-1, then three periods at 0-0) and one
                 // for the other, which is won 1-0. The limit of eight passes leaves room for
                 // them.
                 if (next.empty() || screen->Road()->Current().CurrentRound() > 0) break;
                 const TournamentPlay& p = next.front();
                 const bool first = p.match == 0;
                 (void)screen->Road()->Saved().Record(p, first ? p.period == 0 : 1,
                                                      first ? p.period == 0 : 0);
             }
             // The scores were recorded past the screen, so it has to be shown again to take them
             // in.
             screen->Show({});
             // Stops 0.6 seconds before the lot's time is over, while it is still on screen.
             c.advance(ScreenTournament::kLotDuration - 0.6);
         }},
        {"tournament_golden_goal.png", "A knockout match that ended level: its golden-goal period is next",
         [](Context& c) {
             started(c, 8, TournamentFormat::Knockout, 0);
             auto* screen = UIManager::Instance()->GetExistScreen<ScreenTournament>();
             if (!screen || !screen->Road()) return;
             // The first match ends 2-2, the others are won: the golden-goal period is next.
             bool first = true;
             // The first round of eight has four matches: the front one is recorded as 2-2 and the
             // other three as 1-0. The level one is left needing another period.
             for (TournamentPlay p : screen->Road()->Current().NextPlays()) {
                 (void)screen->Road()->Saved().Record(p, first ? 2 : 1, first ? 2 : 0);
                 first = false;
             }
             screen->Show({});
             c.tick(2);
         }},
        {"tournament_golden_goal_match.png", "A golden-goal period being watched: its clock says so",
         [](Context& c) {
             started(c, 4, TournamentFormat::Knockout, 0);
             auto* screen = UIManager::Instance()->GetExistScreen<ScreenTournament>();
             if (!screen || !screen->Road()) return;
             bool first = true;
             // One match is recorded as 1-1 and the other as 0-2, so what is left to watch in this
             // round is the golden-goal period of the first.
             for (TournamentPlay p : screen->Road()->Current().NextPlays()) {
                 (void)screen->Road()->Saved().Record(p, first ? 1 : 0, first ? 1 : 2);
                 first = false;
             }
             screen->OnClickedWatchButton();
             c.tick(2);
             if (auto* options = UIManager::Instance()->GetExistPopup<PopupOption>())
                 options->OnClickedPlayButton();
             // The countdown, then three seconds of play.
             c.advance(4.5 + 3);
         }},
        {"tournament_final_result.png", "The final's result: its play button leads to the champion",
         [](Context& c) {
             // A match time of 5 instead of the default 15 keeps the watched final short.
             started(c, 4, TournamentFormat::Knockout, 0, 5);
             auto* screen = UIManager::Instance()->GetExistScreen<ScreenTournament>();
             if (!screen || !screen->Road()) return;
             // Both semi-finals won outright; the final (and any golden-goal period) is watched.
             for (const TournamentPlay& p : screen->Road()->Current().NextPlays())
                 (void)screen->Road()->Saved().Record(p, 1, 0);
             // Pressed after both semi-finals are recorded, so the match watched is the final.
             screen->OnClickedWatchButton();
             // A pass plays one match or period through its popups. The final and three
             // golden-goal periods need four passes, so five are enough.
             for (int match = 0; match < 5; ++match) {
                 c.tick(2);
                 auto* options = UIManager::Instance()->GetExistPopup<PopupOption>();
                 // A popup can still exist while hidden, so both are checked; the result popup is
                 // tested the same way below, which keeps one hidden after an earlier period from
                 // being taken for the new one.
                 if (!options || options->IsHided()) return;
                 options->OnClickedPlayButton();
                 PopupComplete* result = nullptr;
                 // Looks once a second, for at most 60 seconds, until a result is showing.
                 for (int s = 0; s < 60 && !result; ++s) {
                     c.advance(1);
                     auto* shown = UIManager::Instance()->GetExistPopup<PopupComplete>();
                     if (shown && !shown->IsHided()) result = shown;
                 }
                 // Leaves before the play button is pressed, so the result of the deciding match
                 // stays up for the picture. After a level match the button is pressed and the
                 // next pass plays the period that follows.
                 if (!result || screen->Road()->Current().Finished()) break;
                 result->OnClickedPlayButton();
             }
             c.advance(1.5);
         }},
        {"tournament_champion.png", "The champion: the trophy, confetti and the path to the title",
         [](Context& c) { started(c, 8, TournamentFormat::Knockout, 3, 10); }},
    };
}

}  // namespace app::tour
