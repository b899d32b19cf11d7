/*
 * Takes a tournament from set-up to champion on one screen, with refresh redrawing the page from
 * the current state. Without a road the set-up choices show; SetupSettings turns them into
 * settings and StartWith into a saved tournament. Simulate starts a chain: startBatch plays
 * matches on another thread, onTick notices the end, and takeBatch records the scores and either
 * starts the next batch or stops. Home, Watch, Abandon and New do nothing while a job exists,
 * because takeBatch still needs the road.
 */
#include "game/ui/screens/ScreenTournament.h"

#include <algorithm>
#include <cctype>
#include <future>
#include <map>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/storage/storage.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_build.h"
#include "game/audio/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Platform.h"
#include "game/data/DataManager.h"
#include "game/sdk/core/SManager.h"
#include "game/ui/framework/Theme.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/participants/NotifyParticipantAdd.h"
#include "game/ui/screens/NativeFeedback.h"
#include "game/ui/screens/NotifyCommon2Button.h"
#include "game/ui/screens/NotifyToast.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/screens/ScreenTournamentPicks.h"

namespace decider {
namespace {

// formatChoice indexes this table, and OnClickedFormatButton wraps at 3, so a new format needs a
// change in both places.
constexpr TournamentFormat kFormats[] = {TournamentFormat::Knockout, TournamentFormat::Groups,
                                         TournamentFormat::League};
// The choices of the game: mixed, then the six modes.
constexpr int kGames[] = {kTournamentMixedGame, 1, 2, 3, 4, 5, 6};

// The game's name as the menu shows it.
std::string modeText(int mode) {
    if (DataManager::HasInstance())
        for (const MenuItemModel& m : DataManager::Instance()->AppConfigSO.menuItems)
            if (m.Id == mode) return m.Name;
    // Reached without a DataManager or when no menu item has this Id; mode 3 then reads "Game 3".
    return "Game " + std::to_string(mode);
}

std::string gameText(int game) {
    return game == kTournamentMixedGame ? "Mixed games" : modeText(game);
}

std::string formatText(TournamentFormat f) {
    switch (f) {
        case TournamentFormat::Knockout:
            return "Knockout";
        case TournamentFormat::Groups:
            return "Groups, then knockout";
        case TournamentFormat::League:
            return "League";
    }
    return "Knockout";
}

// The packaged countries (in the catalogue's order) and those of each continent.
const ListDefaultSO* countryCatalogue() {
    if (!DataManager::HasInstance()) return nullptr;
    // The first country catalogue with an item list wins. Callers may therefore dereference Items
    // once the result is not null, but must still check Filters.
    for (const CatalogueRef& c : DataManager::Instance()->AppConfigSO.ListDefaults)
        if (c && c->Type == ParticipantType::Country && c->Items) return c.get();
    return nullptr;
}

std::vector<std::string> continentNames() {
    // Index 0 means no filter, so a fromChoice of n above 0 stands for Filters[n - 1], which is
    // how SetupSettings reads it.
    std::vector<std::string> out{"All continents"};
    if (const ListDefaultSO* c = countryCatalogue(); c && c->Filters)
        for (const FilterItemModel& f : *c->Filters) out.push_back(f.Name);
    return out;
}

std::string scoreLine(const Tournament& t, const TournamentMatch& m) {
    std::ostringstream out;
    // Tested first because away then holds the bye marker instead of an entrant whose name could
    // be looked up.
    if (m.away == kTournamentBye) return t.EntrantName(m.home) + ": bye";
    if (!m.played) return t.EntrantName(m.home) + " v " + t.EntrantName(m.away);
    out << t.EntrantName(m.home) << " " << m.homeScore << "-" << m.awayScore << " " << t.EntrantName(m.away);
    if (!m.goldenGoals.empty()) {
        // Only the last period is quoted. A 1-1 match settled by a 1-0 period reads "A 1-1 B
        // (golden goal 1-0)", with the match score itself left at 1-1.
        const TournamentPeriod& last = m.goldenGoals.back();
        if (m.decision == TournamentDecision::GoldenGoal)
            out << "  (golden goal " << last.homeScore << "-" << last.awayScore << ")";
        else if (m.decision == TournamentDecision::Lot)
            out << "  (drawn lot: " << t.EntrantName(m.winner) << ")";
        else
            out << "  (golden goal " << m.goldenGoals.size() << " of 3, no goal)";
    } else if (!m.decided()) {
        // Played, not decided and without a golden-goal period so far, so the first such period is
        // still to come.
        out << "  (level: golden goal)";
    }
    return out.str();
}

}  // namespace

// Plays a batch of a tournament's matches in worker processes on a thread of its own, so the
// app keeps drawing; the scores are taken on the main thread once all are in.
struct ScreenTournament::Job {
    // Entry i here and entry i of scores belong to the same match. The worker thread reads this
    // list, so it must not change while the batch runs.
    std::vector<TournamentPlay> plays;
    // An empty entry means the match gave no score, which takeBatch treats as a failure.
    std::vector<std::optional<std::pair<int, int>>> scores;
    // Raised during the batch and read by onTick on the main thread, hence atomic. It only feeds
    // the progress bar; the end of the batch is judged by the future.
    std::atomic<int> done{0};
    // Declared last so that it is destroyed first: the destructor of a future from std::async
    // waits for its thread, which still uses the members above.
    std::future<void> running;
};

ScreenTournament::ScreenTournament() = default;

ScreenTournament::~ScreenTournament() {
    // The task writes through a raw pointer into the job, so it has to end before the job is
    // freed.
    if (job && job->running.valid()) job->running.wait();
}

const std::vector<int>& ScreenTournament::CountChoices() {
    // countChoice is an index into this list and its handler wraps at the list's size, so entries
    // can be added without touching the handler.
    static const std::vector<int> counts{4, 8, 16, 24, 32, 48, 64};
    return counts;
}

const std::vector<int>& ScreenTournament::TimeChoices() {
    static const std::vector<int> times{15, 30, 45, 60, 90};
    return times;
}

void ScreenTournament::Init() {
    BaseScreen::Init();
    BindClick(btnHome, &ScreenTournament::OnClickedHomeButton);
    BindClick(btnWatch, &ScreenTournament::OnClickedWatchButton);
    BindClick(btnNext, &ScreenTournament::OnClickedNextButton);
    BindClick(btnRound, &ScreenTournament::OnClickedRoundButton);
    BindClick(btnAll, &ScreenTournament::OnClickedAllButton);
    BindClick(btnAbandon, &ScreenTournament::OnClickedAbandonButton);
    BindClick(btnCount, &ScreenTournament::OnClickedCountButton);
    BindClick(btnFrom, &ScreenTournament::OnClickedFromButton);
    BindClick(btnFormat, &ScreenTournament::OnClickedFormatButton);
    BindClick(btnGame, &ScreenTournament::OnClickedGameButton);
    BindClick(btnTime, &ScreenTournament::OnClickedTimeButton);
    BindClick(btnStart, &ScreenTournament::OnClickedStartButton);
    BindClick(btnNew, &ScreenTournament::OnClickedNewButton);
    BindClick(btnShare, &ScreenTournament::OnClickedShareButton);
    BindClick(btnPick, &ScreenTournament::OnClickedPickButton);
    BindClick(btnClearPicks, &ScreenTournament::ClearPicks);
    makeBracket();
}

// The board's picture fills it inside its padding; its +/- buttons sit on its lower-right corner.
void ScreenTournament::makeBracket() {
    eng::Object* board = gBoard.get();
    // Without a board there is nothing to fill, and with a bracket already built a second call
    // must not add another set of buttons.
    if (!board || bracket.get()) return;
    eng::ui::RectTransform& viewport = eng::ui::createElement(world(), "BracketViewport", board);
    eng::ui::stretchToParent(viewport, {20, 20}, {20, 20});
    // Transparent, so that drags and the wheel anywhere on the board reach the view.
    viewport.object().addComponent<eng::ui::Image>()->setColor(eng::Color{0, 0, 0, 0});
    bracket = eng::Handle<TournamentBracketView>(viewport.object().addComponent<TournamentBracketView>());
    const char* names[] = {"BtnZoomOut", "BtnZoomIn"};
    const char* marks[] = {"−", "+"};
    for (int i = 0; i < 2; ++i) {
        eng::ui::RectTransform& rt = eng::ui::createElement(world(), names[i], board);
        // The anchor is the lower-right corner and offsets run leftwards. Zoom out (i = 0) is
        // moved by one more button and a gap of 16: were a button 100 wide, it would sit at -20 -
        // 116 = -136 and zoom in at -20.
        eng::ui::placeAt(rt, {1, 0}, {theme::kTouchTarget, theme::kTouchTarget},
                         {-20 - static_cast<float>(1 - i) * (theme::kTouchTarget + 16), 20});
        auto* fill = rt.object().addComponent<eng::ui::Image>();
        fill->setColor(theme::Hex(0x093E21, 0.82f));
        fill->setCornerRadius(theme::kTouchTarget / 2);
        auto* button = rt.object().addComponent<eng::ui::Button>();
        button->setTargetGraphic(fill);
        eng::ui::RectTransform& lt = eng::ui::createElement(world(), "Label", &rt.object());
        eng::ui::stretchToParent(lt);
        auto* text = lt.object().addComponent<eng::ui::Text>();
        text->setFontPath(theme::kBoldFont);
        text->setFontSize(theme::kTitleSize);
        text->setAlignment(eng::ui::TextAnchor::MiddleCenter);
        text->setColor(theme::kWhite);
        // The label covers the whole button, so it must not catch the press meant for the button
        // beneath.
        text->setRaycastTarget(false);
        text->setText(marks[i]);
        (i ? btnZoomIn : btnZoomOut) = eng::Handle<eng::ui::Button>(button);
    }
    // Bound here and not in Init's list, because these two buttons exist only from this point on.
    BindClick(btnZoomIn, &ScreenTournament::OnClickedZoomInButton);
    BindClick(btnZoomOut, &ScreenTournament::OnClickedZoomOutButton);
}

void ScreenTournament::OnClickedZoomInButton() {
    if (TournamentBracketView* view = bracket.get()) view->ZoomBy(1.25f);
}

void ScreenTournament::OnClickedZoomOutButton() {
    // The inverse factor of zooming in, so that one press each way cancels out.
    if (TournamentBracketView* view = bracket.get()) view->ZoomBy(1 / 1.25f);
}

void ScreenTournament::Show(const BusValue& data) {
    BaseScreen::Show(data);
    // A road already in memory is kept, for instance on the way back from a watched match.
    // Otherwise the log is asked, with three outcomes: an error, which is logged; success with
    // nothing saved; or a tournament to carry on. The first two leave road null and so lead to the
    // set-up page.
    if (!road) {
        eng::DataStore* store = Platform::Get() ? Platform::Get()->store : nullptr;
        if (eng::TournamentLog* log = store ? store->tournaments() : nullptr) {
            auto resumed = SavedTournament::Resume(*log);
            if (!resumed)
                eng::logError("tournament: ", resumed.error().message);
            else if (resumed->has_value())
                road = std::make_unique<TournamentRoad>(std::move(**resumed));
        }
    }
    refresh();
}

bool ScreenTournament::OnBackPressed() {
    // The press counts as handled even when a running job makes the home handler do nothing, so
    // back cannot leave the screen during a simulation.
    OnClickedHomeButton();
    return true;
}

void ScreenTournament::OnClickedHomeButton() {
    if (job) return;  // the simulation finishes first
    if (road) road->Leave();
    UIManager::Instance()->ShowScreen<ScreenMenu>({}, false);
}

void ScreenTournament::OnClickedWatchButton() {
    if (!road || job || road->Current().Finished()) return;
    road->Start();
    // Captures nothing and finds the screen through UIManager, so no pointer to this object is
    // kept during the match. The same function serves both ends, and Show then finds road still
    // set and just redraws.
    road->OnHome = [] { UIManager::Instance()->ShowScreen<ScreenTournament>({}, true); };
    road->OnDone = road->OnHome;
    LevelManager::Instance()->NewMatch();
}

void ScreenTournament::OnClickedAbandonButton() {
    if (!road || job) return;
    auto ask = std::make_shared<ParameterNotifyCommon2Button>();
    ask->Message = "Leave this tournament unfinished and start a new one?";
    ask->BtnOkeName = "Ok";
    ask->BtnCancelName = "Cancel";
    // The answer may come after the screen has gone, so the callback holds a handle and tests it
    // instead of capturing this.
    const eng::Handle<ScreenTournament> self(this);
    ask->OnClickedOkeButton = [self] {
        if (ScreenTournament* screen = self.get()) screen->Abandon();
    };
    try {
        UIManager::Instance()->ShowNotify<NotifyCommon2Button>(ask, false);
    } catch (const MissingUIElementError& e) {
        eng::logError(e.what());
    }
}

void ScreenTournament::Abandon() {
    // Tested again because the answer comes later than the press, and road or job may have changed
    // in between.
    if (!road || job) return;
    road->Leave();
    // Needs the road, so it must come before the reset. This is the difference from
    // OnClickedNewButton, which drops the road without calling Forget.
    road->Saved().Forget();
    road.reset();
    notice.clear();
    refresh();
}

void ScreenTournament::OnClickedCountButton() {
    if (!picks.Names().empty()) return;  // the picks are the entrants
    countChoice = (countChoice + 1) % static_cast<int>(CountChoices().size());
    refresh();
}
void ScreenTournament::OnClickedFromButton() {
    if (!picks.Names().empty()) return;
    // The list has at least the "All continents" entry, so the divisor is at least 1. Without a
    // catalogue the choice stays at (0 + 1) % 1 = 0.
    fromChoice = (fromChoice + 1) % static_cast<int>(continentNames().size());
    refresh();
}
void ScreenTournament::OnClickedFormatButton() {
    formatChoice = (formatChoice + 1) % 3;
    refresh();
}
void ScreenTournament::OnClickedGameButton() {
    // Seven is the length of kGames: from index 6 the next press gives (6 + 1) % 7 = 0, mixed
    // games again.
    gameChoice = (gameChoice + 1) % 7;
    refresh();
}
void ScreenTournament::OnClickedTimeButton() {
    timeChoice = (timeChoice + 1) % static_cast<int>(TimeChoices().size());
    refresh();
}

// Builds the settings from the current choices and the given seed without changing the screen, so
// equal choices and an equal seed give equal settings. On a refusal the result is empty and the
// reason goes to problem, which may be null.
std::optional<TournamentSettings> ScreenTournament::SetupSettings(std::uint64_t seed,
                                                                  std::string* problem) const {
    TournamentSettings s;
    s.format = kFormats[formatChoice];
    s.game = kGames[gameChoice];
    s.time = TimeChoices()[static_cast<std::size_t>(timeChoice)];
    s.seed = seed;
    // Once anything is picked the picks are the entrants: too few is a refusal, not a draw.
    if (!picks.Names().empty()) {
        s.entrants = picks.Names();
        // The picks' own complaint comes first; the general settings check is only asked when they
        // have none.
        if (auto why = picks.Problem() ? picks.Problem() : TournamentSettingsProblem(s)) {
            if (problem) *problem = *why;
            return std::nullopt;
        }
        return s;
    }
    const int count = CountChoices()[static_cast<std::size_t>(countChoice)];
    std::vector<std::string> pool;
    if (const ListDefaultSO* c = countryCatalogue()) {
        // All items go in, in catalogue order; the other branch follows the order of the filter's
        // ids instead.
        if (fromChoice == 0) {
            for (const ItemRef& item : *c->Items)
                if (item) pool.push_back(item->Name);
        } else if (c->Filters && fromChoice - 1 < static_cast<int>(c->Filters->size())) {
            const FilterItemModel& f = (*c->Filters)[static_cast<std::size_t>(fromChoice - 1)];
            // A filter lists ids, not names, so the items are indexed by id first. Ids without an
            // item are skipped, and if two items shared an id the later name would win.
            std::map<int, std::string> byId;
            for (const ItemRef& item : *c->Items)
                if (item) byId[item->Id] = item->Name;
            // A filter without an id list counts as empty, which the size check below then
            // refuses.
            for (int id : f.ItemIDs.value_or(std::vector<int>{}))
                if (byId.count(id)) pool.push_back(byId[id]);
        }
    }
    // Has to come before the resize, which would pad a short pool with empty names. A pool of 12
    // with a count of 16 is refused; with no catalogue the pool is empty and the message says 0.
    if (static_cast<int>(pool.size()) < count) {
        if (problem) *problem = "There are only " + std::to_string(pool.size()) + " countries to draw from";
        return std::nullopt;
    }
    // The same draw as `decider tournament --random N --continent NAME --seed CODE`.
    eng::Random draw(TournamentStreamSeed(seed, tournament_stream::kEntrants, 0, 0));
    // The whole pool is shuffled and then cut, so a count of 16 keeps the first 16 names. The
    // order before the shuffle matters too: the same seed over a reordered catalogue draws other
    // countries.
    draw.shuffle(pool);
    pool.resize(static_cast<std::size_t>(count));
    s.entrants = pool;
    if (auto why = TournamentSettingsProblem(s)) {
        // The message is shown on its own, so its first letter is raised. The cast to unsigned
        // char is needed because toupper is undefined for negative values other than EOF.
        if (problem) {
            *problem = *why;
            (*problem)[0] = static_cast<char>(std::toupper(static_cast<unsigned char>((*problem)[0])));
        }
        return std::nullopt;
    }
    return s;
}

bool ScreenTournament::PickEntrant(const std::string& name) {
    if (road) return false;
    // Add answers with a reason when it refuses and with nothing when the name went in. A refusal
    // appears as a toast and leaves notice and page alone.
    if (auto why = picks.Add(name)) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowToastMessage(*why);
        return false;
    }
    notice.clear();
    refresh();
    return true;
}

void ScreenTournament::OnClickedPickButton() {
    if (road) return;
    UIManager* ui = UIManager::Instance();
    // The first slot only seeds the catalogue shown; picking never writes to it.
    NotifyParticipantAdd* editor = ui->ShowNotify<NotifyParticipantAdd>(BusValue(0), false);
    if (!editor) return;
    const eng::Handle<ScreenTournament> self(this);
    // The editor reports each choice through the first callback and asks through the second
    // whether a name is already picked. Both go through the handle, as the editor might outlast
    // this screen; the second then answers false.
    editor->StartPicking(
        [self](const std::string& name) {
            if (ScreenTournament* screen = self.get()) screen->PickEntrant(name);
        },
        [self](const std::string& name) {
            const ScreenTournament* screen = self.get();
            return screen && screen->Picks().Contains(name);
        });
}

void ScreenTournament::ClearPicks() {
    // With no names left, SetupSettings goes back to the random draw and refresh makes the count
    // and continent buttons usable again.
    picks.Clear();
    notice.clear();
    refresh();
}

bool ScreenTournament::StartWith(const TournamentSettings& settings) {
    eng::DataStore* store = Platform::Get() ? Platform::Get()->store : nullptr;
    eng::TournamentLog* log = store ? store->tournaments() : nullptr;
    if (!log) {
        notice = "Tournaments cannot be kept on this device";
        refresh();
        return false;
    }
    // The road is replaced only when this succeeds. On an error the state stays as it was and the
    // message becomes the notice.
    auto saved = SavedTournament::Begin(*log, settings);
    if (!saved) {
        notice = saved.error().message;
        refresh();
        return false;
    }
    road = std::make_unique<TournamentRoad>(std::move(*saved));
    // refresh prefers a notice over the normal status line, so an old refusal would go on hiding
    // the status if it were kept.
    notice.clear();
    refresh();
    return true;
}

void ScreenTournament::OnClickedStartButton() {
    // The mask keeps the low 32 bits, so the seed lies between 0 and 4294967295.
    const std::uint64_t seed = world().random().next() & 0xFFFFFFFFull;
    std::string problem;
    auto settings = SetupSettings(seed, &problem);
    if (!settings) {
        notice = problem;
        refresh();
        return;
    }
    StartWith(*settings);
}

void ScreenTournament::OnClickedNewButton() {
    if (job) return;
    if (road) road->Leave();
    // A null road is what refresh takes as the sign to show the set-up page; Leave needs the road
    // and so comes before this.
    road.reset();
    refresh();
}

void ScreenTournament::OnClickedShareButton() {
    if (!road || !road->Current().Finished()) return;
    SNativeMobile* native = SManager::Instance()->Native();
    if (!native) return;
    // An earlier toast would be in the picture; the share's own comes after the capture.
    UIManager::Instance()->HideNotify<NotifyToast>();
    native->ShareWithScreenshot([](NativeResult r) { ShowNativeFeedback(r, NativeTarget::Share); });
}

void ScreenTournament::Simulate(Scope scope) {
    if (!road || job || road->Current().Finished()) return;
    // These members describe the whole request and outlive the single batches. takeBatch compares
    // them with the tournament to decide whether another batch follows.
    simulating = scope;
    simulateRound = road->Current().CurrentRound();
    simulateDone = 0;
    const Tournament& t = road->Current();
    if (scope == Scope::Next) {
        simulateTotal = 1;
    } else {
        int left = 0;
        for (std::size_t r = static_cast<std::size_t>(simulateRound); r < t.Rounds().size(); ++r)
            for (const TournamentMatch& m : t.Rounds()[r].matches) left += m.decided() ? 0 : 1;
        if (scope == Scope::All && t.Rounds().back().stage != TournamentStage::League) {
            // Knockout rounds not drawn yet: one match fewer than the teams still in.
            const TournamentRound& last = t.Rounds().back();
            // A last drawn round of 8 matches sends 8 teams on, who need 8 - 1 = 7 more matches.
            // In the group stage two teams a group are counted: 8 groups give 16 teams and 15
            // matches.
            if (last.stage == TournamentStage::Knockout)
                left += static_cast<int>(last.matches.size()) - 1;
            else
                left += static_cast<int>(t.Groups().size()) * 2 - 1;
        }
        // At least 1, as it is a divisor. The total is an estimate: recorded golden-goal periods
        // raise simulateDone too but are not counted here, so the share can pass 1 and
        // showProgress clamps it.
        simulateTotal = std::max(1, left);
    }
    startBatch();
}

void ScreenTournament::startBatch() {
    std::vector<TournamentPlay> plays = road->Current().NextPlays();
    if (plays.empty()) return;
    // The list is not empty here, so this only shortens it. Cutting before the filter below means
    // the single play left is the one that sets the kind and survives.
    if (simulating == Scope::Next) plays.resize(1);
    // One worker plan holds one kind of play: the matches first, then golden-goal periods.
    const bool golden = plays.front().goldenGoal();
    // The player is given one mode, time and golden-goal flag, all read from the first play. Plays
    // of the other kind are dropped from this batch only, since the next startBatch asks NextPlays
    // afresh.
    plays.erase(std::remove_if(plays.begin(), plays.end(),
                               [golden](const TournamentPlay& p) { return p.goldenGoal() != golden; }),
                plays.end());
    job = std::make_unique<Job>();
    job->plays = plays;
    job->scores.resize(plays.size());
    Job* j = job.get();
    auto player = Platform::Get() ? Platform::Get()->playMatchBatch : nullptr;
    if (!player) {
        notice = "Matches can only be watched here";
        // Both must go: a job left behind would block the buttons and have onTick wait on a future
        // that was never started.
        job.reset();
        simulating.reset();
        return;
    }
    // The task gets a raw pointer, so the job must stay in place until the future is ready. It
    // touches nothing else of the screen. The async policy is essential: a deferred task would not
    // start by itself, and onTick's poll would never find it ready.
    job->running = std::async(std::launch::async, [j, player] {
        std::vector<std::uint64_t> seeds;
        for (const TournamentPlay& p : j->plays) seeds.push_back(p.seed);
        const TournamentPlay& first = j->plays.front();
        j->scores = player(first.mode, first.time, first.goldenGoal(), seeds, [j] { j->done.fetch_add(1); });
        // Evens out a result of another length, so takeBatch can index scores by play; added
        // entries are empty and count as failed.
        j->scores.resize(j->plays.size());
    });
}

void ScreenTournament::takeBatch() {
    // Waits if the batch is still running, which FinishSimulation relies on. After it the worker
    // no longer uses the job.
    job->running.get();
    bool failed = false;
    for (std::size_t i = 0; i < job->plays.size(); ++i) {
        // A missing score does not cost the others their result: the rest of the batch is still
        // recorded, and the failure only ends the chain.
        if (!job->scores[i]) {
            failed = true;
            continue;
        }
        if (road->Saved().Record(job->plays[i], job->scores[i]->first, job->scores[i]->second))
            ++simulateDone;
    }
    // Cleared before a possible startBatch fills it again, and before refresh, which empties the
    // progress bar only when there is no job.
    job.reset();
    const Tournament& t = road->Current();
    // Scope::Round goes on until the current round moves past simulateRound, so golden-goal
    // periods within that round are played as well. Scope::Next tries again only while nothing has
    // been recorded.
    const bool more =
        !failed && !t.Finished() &&
        (simulating == Scope::All || (simulating == Scope::Round && t.CurrentRound() == simulateRound) ||
         (simulating == Scope::Next && simulateDone == 0));
    if (failed) notice = "A match could not be simulated; try again";
    if (more) {
        startBatch();
    } else {
        simulating.reset();
        // Comes before refresh, which then finds the pieces in place and does not throw a second
        // shower.
        if (t.Finished()) throwConfetti();
    }
    refresh();
}

void ScreenTournament::WaitForBatch() {
    // Only waits: the scores stay in the job until takeBatch collects them.
    if (job && job->running.valid()) job->running.wait();
}

// takeBatch may start a further batch and set job again, so the loop runs until the whole chain
// has ended. It blocks the calling thread meanwhile.
void ScreenTournament::FinishSimulation() {
    while (job) takeBatch();
}

// The base onTick is not called: it would stop the ticks (a component without a tick of its own).
void ScreenTournament::onTick(float dt) {
    // Stands before the job test so that a drawn lot keeps moving whether or not a simulation is
    // running.
    showLot(dt);
    if (!job) return;
    // A wait of zero seconds only asks for the state and does not hold up the frame.
    if (job->running.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // The job may be gone or replaced after this call, so nothing further in this tick may
        // rely on it.
        takeBatch();
        return;
    }
    // Matches recorded from earlier batches plus those finished in this one: 6 recorded and 2 done
    // out of 16 give 0.5.
    showProgress(simulateTotal ? static_cast<double>(simulateDone + job->done.load()) / simulateTotal : 0);
}

std::optional<std::pair<int, int>> ScreenTournament::ShowingLot() const {
    if (lotsToShow.empty()) return std::nullopt;
    return lotsToShow.front();
}

void ScreenTournament::noticeLots(bool quietly) {
    const Tournament& t = road->Current();
    // insert reports true only the first time a pair of round and match turns up, so a lot is
    // queued once however often refresh runs. The quiet flag is tested after the insert: a quiet
    // call still marks the lots as seen, it just does not queue them.
    for (std::size_t r = 0; r < t.Rounds().size(); ++r)
        for (std::size_t m = 0; m < t.Rounds()[r].matches.size(); ++m)
            if (t.Rounds()[r].matches[m].decision == TournamentDecision::Lot &&
                lotsSeen.insert({static_cast<int>(r), static_cast<int>(m)}).second && !quietly)
                lotsToShow.emplace_back(static_cast<int>(r), static_cast<int>(m));
    // One overlay serves the whole queue. If it is already up, the new lots wait behind the
    // current one.
    if (lotsToShow.empty() || gLot.get()) return;
    // A scrim over the whole screen (a tap on it hurries the lot on) and a panel in the middle.
    eng::ui::RectTransform& scrim = eng::ui::createElement(world(), "DrawnLot", &object());
    eng::ui::stretchToParent(scrim);
    auto* dim = scrim.object().addComponent<eng::ui::Image>();
    dim->setColor(theme::kScrim);
    auto* skip = scrim.object().addComponent<eng::ui::Button>();
    skip->setTargetGraphic(dim);
    const eng::Handle<ScreenTournament> self(this);
    // The first tap jumps to 1.2 before the end, where the winner is already lit and named. A tap
    // from there on moves the clock to the end, and the next showLot goes on to the following lot.
    skip->onClick().addListener([self] {
        if (ScreenTournament* screen = self.get())
            screen->lotClock = screen->lotClock < kLotDuration - 1.2f ? kLotDuration - 1.2f : kLotDuration;
    });
    eng::ui::RectTransform& panel = eng::ui::createElement(world(), "Panel", &scrim.object(), {900, 560});
    eng::ui::placeAt(panel, {0.5f, 0.5f}, {900, 560});
    auto* fill = panel.object().addComponent<eng::ui::Image>();
    fill->setColor(theme::kPitchDeep);
    fill->setCornerRadius(theme::kPanelRadius);
    // A tap on the panel thereby reaches the scrim's button too.
    fill->setRaycastTarget(false);
    auto text = [&](const char* name, eng::Vec2 anchor, eng::Vec2 size, int fontSize, eng::Color colour) {
        eng::ui::RectTransform& rt = eng::ui::createElement(world(), name, &panel.object(), size);
        eng::ui::placeAt(rt, anchor, size);
        auto* t = rt.object().addComponent<eng::ui::Text>();
        t->setFontPath(theme::kFont);
        t->setBoldFontPath(theme::kBoldFont);
        t->setFontSize(fontSize);
        t->setAlignment(eng::ui::TextAnchor::MiddleCenter);
        // showLot puts bold tags around the lit name, which need rich text to take effect.
        t->setRichText(true);
        t->setColor(colour);
        t->setRaycastTarget(false);
        return eng::Handle<eng::ui::Text>(t);
    };
    text("Title", {0.5f, 0.9f}, {820, 90}, theme::kTitleSize, theme::kWhite)->setText("<b>Drawn lot</b>");
    text("Why", {0.5f, 0.72f}, {820, 60}, theme::kCaptionSize, theme::kMist)
        ->setText("Three golden-goal periods without a goal");
    tmpLotA = text("Home", {0.05f, 0.45f}, {380, 90}, theme::kBodySize, theme::kWhite);
    text("Versus", {0.5f, 0.45f}, {80, 90}, theme::kBodySize, theme::kMist)->setText("v");
    tmpLotB = text("Away", {0.95f, 0.45f}, {380, 90}, theme::kBodySize, theme::kWhite);
    tmpLotResult = text("Result", {0.5f, 0.12f}, {820, 90}, theme::kBodySize, theme::kAccent);
    // showLot and the test above go by this handle, so it is set once the texts exist. The call
    // with 0 then draws the first state at once, without waiting for a tick.
    gLot = eng::Handle<eng::Object>(&scrim.object());
    lotClock = 0;
    showLot(0);
}

// The two names lit in turn, slower and slower, until the lot's winner stays lit and is named.
void ScreenTournament::showLot(float dt) {
    eng::Object* overlay = gLot.get();
    if (!overlay) return;
    if (lotsToShow.empty() || !road) {
        // Either the queue is done or the road was dropped while a lot was showing. Clearing the
        // handle lets noticeLots build a new overlay later.
        world().destroy(overlay);
        gLot = {};
        return;
    }
    lotClock += dt;
    if (lotClock >= kLotDuration) {
        // The nested call starts the next lot at clock 0 or, with the queue now empty, removes the
        // overlay.
        lotsToShow.pop_front();
        lotClock = 0;
        showLot(0);
        return;
    }
    const Tournament& t = road->Current();
    const auto [r, m] = lotsToShow.front();
    const TournamentMatch& match =
        t.Rounds()[static_cast<std::size_t>(r)].matches[static_cast<std::size_t>(m)];
    constexpr float kDrawing = kLotDuration - 1.2f;
    constexpr int kFlips = 13;
    const float u = std::min(lotClock / kDrawing, 1.0f);
    // Eases out, so the flips come fast at first and then slow down. At u = 0.5 the factor is 1 -
    // 0.25 = 0.75 and 13 * 0.75 = 9.75 gives 9 flips, which leaves 4 for the second half.
    const int flips = static_cast<int>(static_cast<float>(kFlips) * (1 - (1 - u) * (1 - u)));
    // At u = 1 all 13 flips are done and lit is (winnerSide + 0) % 2, the winner. At the start,
    // with winnerSide 0, it is 13 % 2 = 1, the other side.
    const int winnerSide = match.winner == match.home ? 0 : 1;
    // Counted so that the last flip lands on the winner.
    const int lit = (winnerSide + kFlips - flips) % 2;
    auto name = [&](int side) {
        const std::string n = t.EntrantName(side == 0 ? match.home : match.away);
        return side == lit ? "<b>" + n + "</b>" : n;
    };
    if (eng::ui::Text* a = tmpLotA.get()) {
        a->setText(name(0));
        a->setColor(lit == 0 ? theme::kAccent : theme::kMist);
    }
    if (eng::ui::Text* b = tmpLotB.get()) {
        b->setText(name(1));
        b->setColor(lit == 1 ? theme::kAccent : theme::kMist);
    }
    if (eng::ui::Text* result = tmpLotResult.get())
        result->setText(u < 1 ? "Drawing…" : "<b>" + t.EntrantName(match.winner) + " goes through</b>");
}

void ScreenTournament::setLabel(const eng::Handle<eng::ui::Button>& button, const std::string& text) {
    // Buttons that are not set, or have no text among their children, are passed over, so refresh
    // can label them without checking.
    if (eng::ui::Button* b = button.get())
        if (auto* t = b->object().getComponentInChildren<eng::ui::Text>()) t->setText(text);
}

void ScreenTournament::showProgress(double share) {
    eng::Object* track = gProgress.get();
    eng::Object* bar = gBar.get();
    if (!track || !bar) return;
    auto* trackRt = track->getComponent<eng::ui::RectTransform>();
    auto* barRt = bar->getComponent<eng::ui::RectTransform>();
    if (!trackRt || !barRt) return;
    // The bar's width is its share of the track: 0.25 of a track 600 wide gives 150. The clamp
    // keeps it inside the track when the estimated total was too low.
    const float width = trackRt->sizeDelta().x * static_cast<float>(std::clamp(share, 0.0, 1.0));
    barRt->setSizeDelta({width, trackRt->sizeDelta().y});
    bar->setActive(width > 1);
}

void ScreenTournament::throwConfetti() {
    eng::Object* parent = gConfetti.get();
    if (!parent || !road) return;
    // A copy, so that destroying the children cannot disturb the list being walked.
    const std::vector<eng::Object*> old = parent->children();
    for (eng::Object* child : old) world().destroy(child);
    // Drawn from the tournament's code: the same champion, the same shower.
    eng::Random r(TournamentStreamSeed(road->Current().Settings().seed, 0xC0, 0, 0));
    const eng::Color colours[] = {eng::Color::rgba8(0xF5, 0xA6, 0x23), eng::Color::rgba8(0xFF, 0xFF, 0xFF),
                                  eng::Color::rgba8(0xE8, 0x4A, 0x5F), eng::Color::rgba8(0x4A, 0x90, 0xE2),
                                  eng::Color::rgba8(0xFF, 0xD8, 0x4D)};
    // The pieces take their numbers from r one after another, so adding or moving a draw changes
    // the shower for every code. The pairs stand in braces, which fixes their evaluation from left
    // to right.
    for (int i = 0; i < 60; ++i) {
        eng::ui::RectTransform& rt =
            eng::ui::createElement(world(), "Piece", parent, {r.real(14.0f, 26.0f), r.real(24.0f, 44.0f)});
        eng::ui::placeAt(rt, {r.real(0.02f, 0.98f), r.real(0.68f, 1.0f)}, rt.sizeDelta());
        rt.object().setLocalRotation(r.real(-80.0f, 80.0f));
        auto* img = rt.object().addComponent<eng::ui::Image>();
        img->setColor(colours[r.range(0, 5)]);
        img->setRaycastTarget(false);
    }
}

void ScreenTournament::refresh() {
    auto shown = [](const eng::Handle<eng::Object>& o, bool on) {
        if (eng::Object* obj = o.get()) obj->setActive(on);
    };
    auto set = [](const eng::Handle<eng::ui::Text>& t, const std::string& s) {
        if (eng::ui::Text* text = t.get()) text->setText(s);
    };
    // The road alone picks the page: none means set-up, an unfinished one the board, a finished
    // one the champion.
    const bool setup = !road;
    const bool finished = road && road->Current().Finished();
    shown(gSetup, setup);
    shown(gBoard, road && !finished);
    shown(gPlay, road && !finished);
    shown(gProgress, road && !finished);
    shown(gChampion, finished);
    if (setup) {
        const std::vector<std::string>& names = picks.Names();
        // While picks decide the entrants the random draw's two choices stand aside, saying why.
        const bool picked = !names.empty();
        for (const auto& b : {btnCount, btnFrom})
            if (eng::ui::Button* button = b.get()) button->setInteractable(!picked);
        // Has at least one entry, and the clamp below keeps fromChoice inside it even if the list
        // is shorter than when the choice was made.
        const std::vector<std::string> from = continentNames();
        setLabel(btnCount, picked ? std::to_string(names.size()) + " picked"
                                  : std::to_string(CountChoices()[static_cast<std::size_t>(countChoice)]) +
                                        " countries");
        setLabel(btnFrom, picked ? std::string("Not drawn")
                                 : "From " + from[static_cast<std::size_t>(std::min<int>(
                                                 fromChoice, static_cast<int>(from.size()) - 1))]);
        setLabel(btnFormat, formatText(kFormats[formatChoice]));
        setLabel(btnGame, gameText(kGames[gameChoice]));
        setLabel(btnTime, std::to_string(TimeChoices()[static_cast<std::size_t>(timeChoice)]) + "' matches");
        if (eng::ui::Text* list = tmpPicked.get()) {
            // Until something is picked the space says how picking works.
            list->setText(names.empty()
                              ? "The countries are drawn at random. Tap “Pick entrants” to choose them "
                                "yourself: flags, avatars, your photos or typed names."
                              : "");
            ShowPickedEntrants(list->object(), names);
        }
        if (btnClearPicks) btnClearPicks->object().setActive(!names.empty());
        std::string status = "Countries drawn at random";
        if (!names.empty()) {
            status =
                std::to_string(names.size()) + (names.size() == 1 ? " entrant picked" : " entrants picked");
            // A reason why the picks will not do replaces their count, and a notice outranks both.
            if (auto why = picks.Problem()) status = *why;
        }
        set(tmpStatus, notice.empty() ? status : notice);
        // Everything after this reads the road, which is null on the set-up page.
        return;
    }
    const Tournament& t = road->Current();
    const TournamentSettings& s = t.Settings();
    // True when the tournament differs from the one drawn last, which also holds for the first one
    // shown.
    const bool fresh = shownId != road->Saved().Id();
    shownId = road->Saved().Id();
    // The pairs of round and match belong to one tournament and would point at the wrong matches
    // in another.
    if (fresh) {
        lotsSeen.clear();
        lotsToShow.clear();
    }
    // Lots drawn before this tournament came on screen (a resume) were shown when they fell.
    noticeLots(fresh);
    if (finished) {
        // Read without a check, so this relies on a finished tournament having a champion.
        const int champ = *t.Champion();
        set(tmpStatus, "Tournament " + t.Code());
        set(tmpChampion, t.EntrantName(champ));
        std::ostringstream path;
        path << "The path to the title\n";
        for (const auto& [r, m] : t.PathOf(champ)) {
            const TournamentMatch& match =
                t.Rounds()[static_cast<std::size_t>(r)].matches[static_cast<std::size_t>(m)];
            path << t.Rounds()[static_cast<std::size_t>(r)].name << ": " << scoreLine(t, match) << "\n";
        }
        set(tmpPath, path.str());
        // Covers a title that takeBatch did not celebrate, such as one won in a watched match.
        // Later redraws find the holder filled and leave the pieces alone.
        if (eng::Object* c = gConfetti.get(); c && c->children().empty()) throwConfetti();
        return;
    }
    const int current = t.CurrentRound();
    const TournamentRound& round = t.Rounds()[static_cast<std::size_t>(current)];
    std::ostringstream status;
    status << s.entrants.size() << " countries  ·  " << TournamentFormatName(s.format) << "  ·  " << s.time
           << "'";
    set(tmpStatus, notice.empty() ? status.str() : notice);

    // With a bracket the picture takes the place of the text board, which is hidden, and the
    // method ends here. The rest builds the text for a screen without one.
    if (TournamentBracketView* view = bracket.get()) {
        if (eng::ui::Text* text = tmpBoard.get()) text->object().setActive(false);
        view->Show(t, fresh);
        // While a job runs the bar belongs to onTick, and resetting it here would make it jump
        // back.
        if (!job) showProgress(0);
        return;
    }
    std::ostringstream board;
    const std::vector<TournamentPlay> next = t.NextPlays();
    board << round.name << "  ·  " << modeText(round.mode) << "  ·  " << t.Code() << "\n";
    int lines = 1;
    for (std::size_t m = 0; m < round.matches.size(); ++m) {
        const TournamentMatch& match = round.matches[m];
        if (lines >= 20) {
            board << "  … and " << round.matches.size() - m << " more\n";
            ++lines;
            break;
        }
        // The front of NextPlays is the play that Simulate takes for Scope::Next, so the mark
        // shows what comes next.
        const bool isNext = !next.empty() && next.front().match == static_cast<int>(m);
        board << (isNext ? "▶ " : "   ");
        // Drops the first six characters of the name, which must be at least that long: substr
        // throws when the start lies past the end. The table names below are cut the same way.
        if (match.group >= 0) board << Tournament::GroupName(match.group).substr(6) << "  ";
        board << scoreLine(t, match);
        board << "\n";
        ++lines;
    }
    const std::vector<TournamentTable> tables = t.Tables();
    if (!tables.empty() && (round.stage != TournamentStage::Knockout)) {
        board << "\n";
        for (const TournamentTable& table : tables) {
            // Tested between tables only, so a league table once begun is written in full, however
            // many rows it has.
            if (lines >= 30) break;
            if (s.format == TournamentFormat::League) {
                int place = 0;
                for (const TableRow& row : table.rows) {
                    board << ++place << ". " << t.EntrantName(row.entrant) << "   P" << row.played << " W"
                          << row.won << " D" << row.drawn << " L" << row.lost << "  " << row.goalsFor << "-"
                          << row.goalsAgainst << "  " << row.points << " pts" << (row.byLot ? " (lot)" : "")
                          << "\n";
                    ++lines;
                }
            } else {
                board << table.name.substr(6) << "  ";
                for (std::size_t i = 0; i < table.rows.size(); ++i)
                    board << (i ? ", " : "") << t.EntrantName(table.rows[i].entrant) << " "
                          << table.rows[i].points << (table.rows[i].byLot ? " (lot)" : "");
                board << "\n";
                ++lines;
            }
        }
    } else if (current > 0) {
        board << "\n";
        // Walks back from the round before the current one and stops at the first round that is
        // not a knockout, since there single winners do not say who went through.
        for (int r = current - 1; r >= 0 && lines < 30; --r) {
            const TournamentRound& done = t.Rounds()[static_cast<std::size_t>(r)];
            if (done.stage != TournamentStage::Knockout) break;
            board << done.name << ": ";
            for (std::size_t m = 0; m < done.matches.size(); ++m)
                board << (m ? ", " : "") << t.EntrantName(done.matches[m].winner);
            board << " through\n";
            // Counts double although one line break is written, so fewer past rounds fit under the
            // limit of 30.
            lines += 2;
        }
    }
    set(tmpBoard, board.str());
    if (!job) showProgress(0);
}

}  // namespace decider
