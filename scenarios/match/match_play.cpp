/*
 * Plays one match of the running game by driving its managers and popups, and gives back the
 * score, goals, tick count and a hash of the physics. playMatch opens a MatchSession, which boots
 * a headless app over a data folder; the session then calls playMatchInApp, which wraps
 * playUnguarded so that an exception becomes a MatchError. playUnguarded writes the request into
 * the user data and the level manager, starts the match, presses play and ticks the world until
 * the result popup shows. The managers are process-wide singletons, so an app must be booted
 * first.
 */
#include "scenarios/match/match_play.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <system_error>

#include "boot/game_app.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/image/image.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/storage/storage.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/SceneController.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/ScreenStubs.h"
#include "scenarios/match/modes.h"

namespace scenarios {
namespace {

// Works byte by byte, so a letter of several UTF-8 bytes is not matched across cases. The cast is
// needed because tolower is undefined for a negative char.
std::string lowered(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Puts the named catalogue entry (a country or an avatar, by name) in the slot; a name that is
// in no catalogue only renames the slot's participant.
void chooseParticipant(decider::DataManager& data, std::size_t slot, const std::string& name) {
    decider::UDModelApp* app = data.UdmApp();
    if (!app || slot >= app->Participants.size()) return;
    decider::ParticipantItemModel& p = app->Participants[slot];
    // Catalogues are searched in list order and the first name that matches, ignoring case, wins;
    // a name held by two catalogues goes to the earlier one.
    for (const decider::CatalogueRef& catalogue : data.AppConfigSO.ListDefaults) {
        if (!catalogue || !catalogue->Items) continue;
        for (const decider::ItemRef& item : *catalogue->Items)
            if (item && lowered(item->Name) == lowered(name)) {
                p.Id = item->Id;
                p.Type = catalogue->Type;
                p.Name = item->Name;
                p.SetDefaultItem(item);
                return;
            }
    }
    p.Name = name;
}

bool saveFrame(eng::World& world, const std::filesystem::path& file) {
    eng::Renderer& renderer = world.systemOrAdd<eng::Renderer>();
    auto frame = renderer.renderToImage({720, 1280});
    return frame && eng::savePng(*frame, file);
}

std::optional<MatchResult> failWith(MatchError* error, MatchError::Kind kind, std::string message) {
    if (error) *error = {kind, std::move(message)};
    return std::nullopt;
}

// Each step mixes in the old hash, so the order of the values counts as well as the values.
// Folding 0 into 0 gives the added constant, not 0, so even a zero state leaves its mark.
std::uint64_t foldHash(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash;
}

// The mode and the two participants are checked before any setting is changed. May throw; callers
// go through playMatchInApp, which turns that into an error.
std::optional<MatchResult> playUnguarded(eng::World& world, const MatchRequest& request, MatchError* error) {
    if (auto wrong = checkMode(request.mode, request.night))
        return failWith(error, wrong->kind, wrong->message);
    decider::DataManager* data = decider::DataManager::Instance();
    decider::UDModelApp* app = data->UdmApp();
    if (!app || app->Participants.size() < 2)
        return failWith(error, MatchError::Kind::Failed, "the user data holds no two participants");
    app->IsNightMode = request.night;
    if (request.home) chooseParticipant(*data, 0, *request.home);
    if (request.away) chooseParticipant(*data, 1, *request.away);
    decider::LevelManager* level = decider::LevelManager::Instance();
    // The asked-for time plays without touching the stored one; else the stored one, clamped.
    level->SetMatchTime(request.time);
    level->SetGoldenGoal(request.goldenGoal);
    // Read back, not taken from the request, because an unset request leaves the choice to the
    // level. The picture and the tick limit both count on this value: 45 seconds put the picture
    // at 22.5.
    const int T = level->MatchTime();
    const double shotAt = request.shotAt.value_or(T / 2.0);
    if (request.screenshot && shotAt >= T)
        return failWith(error, MatchError::Kind::BadRequest,
                        "--shot-at " + std::to_string(static_cast<int>(shotAt)) +
                            " is not before the match's end (" + std::to_string(T) + " s)");

    decider::UIManager* ui = decider::UIManager::Instance();
    // Taken before NewMatch, so the reported ticks include the wait in the popup and the
    // countdown.
    const std::uint64_t firstTick = world.clock().tickCount();
    // Seed and mode have to be in place before NewMatch, which sets the match up.
    level->SetNextMatchSeed(request.seed);
    level->MatchId = request.mode;
    level->NewMatch();
    decider::BaseScene* scene = decider::SceneController::Instance()->CurScene();
    auto* options = ui->GetExistPopup<decider::PopupOption>();
    if (!scene || !options || options->IsHided())
        return failWith(error, MatchError::Kind::Failed,
                        "the match could not be set up (no scene or no options popup)");
    for (int i = 0; i < request.waitTicks; ++i) world.tick();
    // Press play as the popup's button does; a popup without one is pressed directly.
    if (eng::ui::Button* play = options->btnPlay.get(); play && !play->onClick().empty())
        play->onClick().invoke();
    else
        options->OnClickedPlayButton();

    MatchResult out;
    eng::PhysicsWorld& physics = eng::PhysicsWorld::of(world);
    // The give-up point: the match's seconds plus 60 spare ones, at 60 ticks a second, plus the
    // popup wait. For 45 seconds and no wait that is (45 + 60) * 60 = 6300 ticks.
    const std::uint64_t maxTicks = (static_cast<std::uint64_t>(std::max(T, 0)) + 60) * 60 +
                                   static_cast<std::uint64_t>(request.waitTicks);
    std::optional<double> startedAt;
    bool shot = false;
    // Looked up until it exists (it is built when the first match ends), then held.
    eng::Handle<decider::PopupComplete> result;
    // The handle is tried first, and the popup is looked up again only when the handle yields
    // nothing. A popup that exists but is hidden does not count as the end.
    auto finished = [ui, &result] {
        const decider::PopupComplete* popup = result.get();
        if (!popup) {
            result = ui->GetExistPopup<decider::PopupComplete>();
            popup = result.get();
        }
        return popup && !popup->IsHided();
    };
    // Asked once a tick: the loop is part of every timed match.
    bool done = finished();
    for (int frame = 1; !done; ++frame) {
        // Ticks alone would not stop a ticksPerFrame that keeps returning 0, because the clock
        // then stands still; the frame count does, after 8 * 6300 = 50400 frames for a 45 second
        // match.
        if (world.clock().tickCount() - firstTick > maxTicks ||
            static_cast<std::uint64_t>(frame) > 8 * maxTicks)
            return failWith(error, MatchError::Kind::Failed, "the match did not end within its time");
        const int batch = request.ticksPerFrame ? std::max(0, request.ticksPerFrame()) : 1;
        // The end is checked after every tick, also when the body leaves by continue, so a batch
        // of whatever size stops on the tick that shows the result and no later tick reaches the
        // hash.
        for (int i = 0; i < batch && !done; ++i, done = finished()) {
            world.tick();
            if (request.hashState) out.stateHash = foldHash(out.stateHash, physics.stateHash());
            if (request.everyTick) request.everyTick();
            if (!request.screenshot || shot) continue;
            auto* screen = ui->GetExistScreen<decider::ScreenPlay>();
            // The picture's time runs from the first tick after which the play screen reports the
            // match started, so the popup wait and the countdown do not count.
            if (!startedAt && screen && screen->started) startedAt = world.clock().time();
            if (startedAt && world.clock().time() - *startedAt >= shotAt) {
                // Set before the save so that a failed write is not tried again on every later
                // tick, and so that its message is not replaced after the loop.
                shot = true;
                if (!saveFrame(world, *request.screenshot))
                    out.screenshotError = "cannot write " + request.screenshot->string();
            }
        }
        if (request.renderEvery > 0 && frame % request.renderEvery == 0)
            world.systemOrAdd<eng::Renderer>().renderToImage();
    }
    if (request.screenshot && !shot)
        out.screenshotError =
            "the match ended before the picture's time; nothing written to " + request.screenshot->string();

    // The scene keeps its scoreboard, with the final scores, until the next match is drawn.
    scene = decider::SceneController::Instance()->CurScene();
    decider::MatchInfo* info = scene ? scene->matchInfo.get() : nullptr;
    if (!info) return failWith(error, MatchError::Kind::Failed, "the match ended without a scoreboard");
    out.mode = request.mode;
    out.night = request.night;
    out.seed = level->MatchSeed();
    out.code = decider::LevelManager::MatchCode(out.seed);
    out.time = T;
    out.home = app->Participants[0].Name;
    out.away = app->Participants[1].Name;
    out.homeScore = info->Score_1();
    out.awayScore = info->Score_2();
    for (const auto& g : info->Goals()) out.goals.push_back({g.minute, g.slot, g.ownGoal});
    out.ticks = world.clock().tickCount() - firstTick;
    return out;
}

// A private copy of a data folder, for an app that must leave the original as it was. The app
// may be running on it: its store is read through a read-only snapshot, never copied mid-write,
// and its lock file stays the app's. A store that cannot be read is copied as it is, for the
// copy to repair what it can.
bool copyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return false;
    const std::string store(eng::DataStore::kFileName);
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
        const std::string name = entry.path().filename().string();
        // A prefix match, so the store's companion files, such as its -wal, are left out too; the
        // store is dealt with after the loop.
        if (name.starts_with(store) || name == eng::FolderLock::kFileName) continue;
        fs::copy(entry.path(), to / name, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
                 ec);
        if (ec) return false;
    }
    // A folder without a store is fully copied by now, and counts as success unless the check
    // itself failed.
    if (ec || !fs::exists(from / store, ec)) return !ec;
    if (eng::DataStore::copyReadOnly(from, to / store)) return true;
    // copy_file without options refuses to overwrite, so whatever the failed snapshot left has to
    // go first.
    fs::remove(to / store, ec);
    for (const char* ending : {"", "-wal"}) {
        if (fs::exists(from / (store + ending), ec))
            fs::copy_file(from / (store + ending), to / (store + ending), ec);
        if (ec) return false;
    }
    return true;
}

}  // namespace

std::string MatchResult::winner() const {
    return homeScore > awayScore ? "home" : homeScore < awayScore ? "away" : "draw";
}

std::optional<MatchResult> playMatchInApp(eng::World& world, const MatchRequest& request, MatchError* error) {
    // A fault in the game (a missing template, a broken scene) ends this match, not the program.
    try {
        return playUnguarded(world, request, error);
    } catch (const std::exception& e) {
        return failWith(error, MatchError::Kind::Failed, std::string("the match failed: ") + e.what());
    }
}

// Torn down in reverse: the app first, then the video session it drew with, then its folder.
struct MatchSession::Parts {
    std::optional<app::TempFolder> temp;
    std::optional<eng::SdlVideo> video;
    std::unique_ptr<app::GameApp> game;
};

// Defined here because destroying parts_ needs the complete type of Parts, which the header only
// declares.
MatchSession::~MatchSession() = default;

eng::World& MatchSession::world() {
    return parts_->game->world();
}

std::unique_ptr<MatchSession> MatchSession::open(const MatchRequest& request, MatchError* error) {
    auto fail = [error](MatchError::Kind kind, std::string message) -> std::unique_ptr<MatchSession> {
        if (error) *error = {kind, std::move(message)};
        return nullptr;
    };
    if (auto wrong = checkMode(request.mode, request.night)) return fail(wrong->kind, wrong->message);

    // The constructor is private, so make_unique cannot reach it. Every early return below
    // destroys the session and with it the parts made so far.
    std::unique_ptr<MatchSession> session(new MatchSession());
    session->request_ = request;
    session->parts_ = std::make_unique<Parts>();
    Parts& parts = *session->parts_;
    app::CommandLine cl;
    cl.headless = true;
    cl.dev = request.dev;
    // Three cases: the caller's own folder, an empty temporary one, or a temporary one filled with
    // a private copy of the caller's.
    if (request.dataDir && !request.readOnlyData) {
        cl.dataDir = request.dataDir->string();
    } else {
        parts.temp.emplace("decider-match");
        if (parts.temp->path().empty())
            return fail(MatchError::Kind::Failed, "no temporary data folder could be made");
        if (request.dataDir && !copyFolder(*request.dataDir, parts.temp->path()))
            return fail(MatchError::Kind::Failed, "cannot read the data folder " + request.dataDir->string());
        cl.dataDir = parts.temp->path().string();
    }
    try {
        auto created = app::GameApp::create(cl, request.seed, true);
        if (!created) return fail(MatchError::Kind::Failed, created.error().message);
        parts.game = std::move(created.value());
        // The swap has to fall between create and boot, so that the clips are loaded on the new
        // device.
        if (request.audioDevice)
            if (auto* audio = parts.game->world().system<eng::AudioSystem>())
                audio->replaceDevice(request.audioDevice(parts.game->world().clock()));
        if (auto booted = parts.game->boot(); !booted)
            return fail(MatchError::Kind::Failed, "boot failed: " + booted.error().message);
        if (request.screenshot || request.renderEvery > 0) {
            auto started = eng::SdlVideo::start(true);
            if (started) parts.video.emplace(std::move(*started));
            // Small frames keep a windowed-style run quick; the picture is drawn at its own size.
            if (request.renderEvery > 0)
                parts.game->world().systemOrAdd<eng::Renderer>().setScreenSize({90, 160});
        }
        parts.game->world().tick();  // the first frame: the loading screen
    } catch (const std::exception& e) {
        return fail(MatchError::Kind::Failed, std::string("boot failed: ") + e.what());
    }
    return session;
}

std::optional<MatchResult> MatchSession::play(MatchError* error) {
    // Uses whatever seed request_ holds now, so a second call without setNextSeed plays the same
    // seed again.
    return playMatchInApp(world(), request_, error);
}

std::optional<MatchResult> playMatch(const MatchRequest& request, MatchError* error) {
    std::unique_ptr<MatchSession> session = MatchSession::open(request, error);
    if (!session) return std::nullopt;
    return session->play(error);
}

std::uint64_t freshMatchSeed() {
    // The mask keeps the low 32 bits, so 0x1234567890 would become 0x34567890.
    return eng::Random::freshSeed() & 0xFFFFFFFFull;
}

}  // namespace scenarios
