#include "app/simulate_command.h"

#include <cctype>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/image/image.h"
#include "engine/render/render.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/SceneController.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/ScreenStubs.h"

namespace app {
namespace {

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

}  // namespace

std::string MatchResult::winner() const {
    return homeScore > awayScore ? "home" : homeScore < awayScore ? "away" : "draw";
}

std::string sceneClassOf(int mode, bool night) {
    switch (mode) {
        case 1:
            return night ? "SceneCircleNight" : "SceneCircle";
        case 2:
            return "SceneGrandstand";
        case 3:
            return "SceneStadium";
        case 4:
            return "SceneKeeper";
        case 5:
            return "SceneMatch";
        case 6:
            return "SceneFall";
        default:
            return "";
    }
}

std::string modeName(int mode, bool night) {
    switch (mode) {
        case 1:
            return night ? "Night circle arena" : "Circle arena";
        case 2:
            return "Grandstand";
        case 3:
            return "Stadium";
        case 4:
            return "Goalkeeper";
        case 5:
            return "Football match";
        case 6:
            return "Fall";
        default:
            return "";
    }
}

bool modeExists(int mode, bool night) {
    const std::string cls = sceneClassOf(mode, night);
    if (cls.empty()) return false;
    return static_cast<bool>(
        eng::ResourceRoots::installed().locate(decider::SceneTemplatePath(cls), {".json"}));
}

std::optional<MatchError> checkMode(int mode, bool night) {
    if (sceneClassOf(mode, night).empty())
        return MatchError{MatchError::Kind::ModeMissing, "there is no mode " + std::to_string(mode) +
                                                             " (modes are 1 to " +
                                                             std::to_string(kModeCount) + ")"};
    if (night && mode != 1) return MatchError{MatchError::Kind::ModeMissing, "--night is for mode 1 only"};
    if (!modeExists(mode, night))
        return MatchError{MatchError::Kind::ModeMissing, "mode " + std::to_string(mode) + " (" +
                                                             modeName(mode, night) + ") does not exist yet"};
    return std::nullopt;
}

std::uint64_t freshMatchSeed() {
    return eng::Random::freshSeed() & 0xFFFFFFFFull;
}

// Torn down in reverse: the app first, then the video session it drew with, then its folder.
struct MatchSession::Parts {
    std::optional<TempFolder> temp;
    std::optional<eng::SdlVideo> video;
    std::unique_ptr<GameApp> game;
};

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

    std::unique_ptr<MatchSession> session(new MatchSession());
    session->request_ = request;
    session->parts_ = std::make_unique<Parts>();
    Parts& parts = *session->parts_;
    CommandLine cl;
    cl.headless = true;
    if (request.dataDir) {
        cl.dataDir = request.dataDir->string();
    } else {
        parts.temp.emplace("decider-match");
        if (parts.temp->path().empty())
            return fail(MatchError::Kind::Failed, "no temporary data folder could be made");
        cl.dataDir = parts.temp->path().string();
    }
    try {
        auto created = GameApp::create(cl, request.seed, true);
        if (!created) return fail(MatchError::Kind::Failed, created.error().message);
        parts.game = std::move(created.value());
        if (auto booted = parts.game->boot(); !booted)
            return fail(MatchError::Kind::Failed, "boot failed: " + booted.error().message);
        if (request.screenshot || request.renderFrames) {
            auto started = eng::SdlVideo::start(true);
            if (started) parts.video.emplace(std::move(*started));
            // Small frames keep a windowed-style run quick; the picture is drawn at its own size.
            if (request.renderFrames)
                parts.game->world().systemOrAdd<eng::Renderer>().setScreenSize({90, 160});
        }
        parts.game->world().tick();  // the first frame: the loading screen
    } catch (const std::exception& e) {
        return fail(MatchError::Kind::Failed, std::string("boot failed: ") + e.what());
    }
    return session;
}

std::optional<MatchResult> MatchSession::play(MatchError* error) {
    return playMatchInApp(world(), request_, error);
}

namespace {

std::optional<MatchResult> playUnguarded(eng::World& world, const MatchRequest& request, MatchError* error) {
    if (auto wrong = checkMode(request.mode, request.night))
        return failWith(error, wrong->kind, wrong->message);
    decider::DataManager* data = decider::DataManager::Instance();
    decider::UDModelApp* app = data->UdmApp();
    if (!app || app->Participants.size() < 2)
        return failWith(error, MatchError::Kind::Failed, "the user data holds no two participants");
    if (request.time) app->Time = *request.time;
    app->IsNightMode = request.night;
    if (request.home) chooseParticipant(*data, 0, *request.home);
    if (request.away) chooseParticipant(*data, 1, *request.away);

    decider::LevelManager* level = decider::LevelManager::Instance();
    decider::UIManager* ui = decider::UIManager::Instance();
    const std::uint64_t firstTick = world.clock().tickCount();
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

    const int T = app->Time;
    const std::uint64_t maxTicks =
        static_cast<std::uint64_t>(T + 60) * 60 + static_cast<std::uint64_t>(request.waitTicks);
    std::optional<double> startedAt;
    bool shot = false;
    auto finished = [ui] {
        auto* result = ui->GetExistPopup<decider::PopupComplete>();
        return result && !result->IsHided();
    };
    while (!finished()) {
        if (world.clock().tickCount() - firstTick > maxTicks)
            return failWith(error, MatchError::Kind::Failed, "the match did not end within its time");
        const int batch = request.ticksPerFrame ? std::max(1, request.ticksPerFrame()) : 1;
        for (int i = 0; i < batch && !finished(); ++i) {
            world.tick();
            if (!request.screenshot || shot) continue;
            auto* screen = ui->GetExistScreen<decider::ScreenPlay>();
            if (!startedAt && screen && screen->started) startedAt = world.clock().time();
            if (startedAt && world.clock().time() - *startedAt >= request.shotAt.value_or(T / 2.0)) {
                shot = true;
                if (!saveFrame(world, *request.screenshot))
                    return failWith(error, MatchError::Kind::Failed,
                                    "cannot write " + request.screenshot->string());
            }
        }
        if (request.renderFrames) world.systemOrAdd<eng::Renderer>().renderToImage();
    }

    // The scene keeps its scoreboard, with the final scores, until the next match is drawn.
    scene = decider::SceneController::Instance()->CurScene();
    decider::MatchInfo* info = scene ? scene->matchInfo.get() : nullptr;
    if (!info) return failWith(error, MatchError::Kind::Failed, "the match ended without a scoreboard");
    MatchResult out;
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

}  // namespace

std::optional<MatchResult> playMatchInApp(eng::World& world, const MatchRequest& request, MatchError* error) {
    // A fault in the game (a missing template, a broken scene) ends this match, not the program.
    try {
        return playUnguarded(world, request, error);
    } catch (const std::exception& e) {
        return failWith(error, MatchError::Kind::Failed, std::string("the match failed: ") + e.what());
    }
}

std::optional<MatchResult> playMatch(const MatchRequest& request, MatchError* error) {
    std::unique_ptr<MatchSession> session = MatchSession::open(request, error);
    if (!session) return std::nullopt;
    return session->play(error);
}

std::string matchText(const MatchResult& m) {
    std::ostringstream out;
    out << modeName(m.mode, m.night) << ", " << m.time << "'   match code " << m.code << "\n";
    int home = 0, away = 0;
    for (const MatchGoal& g : m.goals) {
        (g.slot == 0 ? home : away)++;
        std::string minute = std::to_string(g.minute) + "'";
        if (minute.size() < 3) minute.insert(0, 3 - minute.size(), ' ');
        out << "  " << minute << "  " << home << "-" << away << "  " << (g.slot == 0 ? m.home : m.away)
            << (g.ownGoal ? " (own goal)" : "") << "\n";
    }
    if (m.goals.empty()) out << "  no goals\n";
    out << "Final: " << m.home << " " << m.homeScore << " - " << m.awayScore << " " << m.away << "\n";
    const std::string w = m.winner();
    out << (w == "draw" ? std::string("Draw") : "Winner: " + (w == "home" ? m.home : m.away)) << "\n";
    out << "Match code: " << m.code << "\n";
    return out.str();
}

std::string matchJson(const MatchResult& m) {
    nlohmann::ordered_json goals = nlohmann::ordered_json::array();
    for (const MatchGoal& g : m.goals)
        goals.push_back({{"minute", g.minute}, {"slot", g.slot}, {"own_goal", g.ownGoal}});
    const nlohmann::ordered_json j = {
        {"mode", m.mode},
        {"night", m.night},
        {"code", m.code},
        {"time", m.time},
        {"home", {{"name", m.home}, {"score", m.homeScore}}},
        {"away", {{"name", m.away}, {"score", m.awayScore}}},
        {"winner", m.winner()},
        {"goals", goals},
    };
    return j.dump();
}

eng::Result<bool> readMatchOption(OptionReader& reader, MatchRequest& request, bool& modeGiven) {
    const std::string& arg = reader.option();
    if (arg == "--mode") {
        // Any whole number: checkMode says which modes there are, the same for 0 as for 7.
        auto n = reader.number();
        if (!n) return n.error();
        if (*n < 1 || *n > kModeCount)
            return eng::Error{"there is no mode " + std::to_string(*n) + " (modes are 1 to " +
                              std::to_string(kModeCount) + ")"};
        request.mode = static_cast<int>(*n);
        modeGiven = true;
    } else if (arg == "--night") {
        request.night = true;
    } else if (arg == "--time") {
        auto n = reader.number(1, 3600);
        if (!n) return n.error();
        request.time = static_cast<int>(*n);
    } else {
        return false;
    }
    return true;
}

eng::Result<SimulateOptions> parseSimulateOptions(const CommandLine& cl) {
    SimulateOptions o;
    bool modeGiven = false;
    OptionReader r(cl.rest);
    while (r.next()) {
        auto common = readMatchOption(r, o.request, modeGiven);
        if (!common) return common.error();
        if (*common) continue;
        const std::string arg = r.option();
        if (arg == "--home" || arg == "--away") {
            auto v = r.value("a name");
            if (!v) return v.error();
            (arg == "--home" ? o.request.home : o.request.away) = *v;
        } else if (arg == "--json") {
            o.json = true;
        } else if (arg == "--shot-at") {
            auto s = r.seconds(0, 3600);
            if (!s) return s.error();
            o.request.shotAt = *s;
        } else {
            return eng::Error{"unknown option '" + arg + "'"};
        }
    }
    if (!modeGiven) return eng::Error{"--mode is required"};
    o.request.seed = cl.seed.value_or(freshMatchSeed());
    if (cl.dataDir) o.request.dataDir = *cl.dataDir;
    if (cl.screenshot) o.request.screenshot = *cl.screenshot;
    return o;
}

int runSimulateCommand(const CommandLine& cl) {
    auto options = parseSimulateOptions(cl);
    if (!options) {
        std::cerr << usageError("simulate", options.error().message);
        return 2;
    }
    // The goals are the output; the app's running commentary is not.
    if (!cl.verbose) eng::setLogLevel(eng::LogLevel::Warning);
    MatchError error;
    auto match = playMatch(options->request, &error);
    if (!match) {
        std::cerr << "decider simulate: " << error.message << "\n";
        return error.kind == MatchError::Kind::ModeMissing ? 2 : 1;
    }
    std::cout << (options->json ? matchJson(*match) + "\n" : matchText(*match));
    return 0;
}

}  // namespace app
