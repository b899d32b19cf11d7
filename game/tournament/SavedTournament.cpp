/*
 * Keeps a running tournament and its stored log in step. Begin validates the settings and opens a
 * log entry, Record applies each score in memory before appending it, and Resume rebuilds the
 * tournament from the stored settings and scores. Settings travel as JSON text, so the writer and
 * the parser here must agree on the keys.
 */
#include "game/tournament/SavedTournament.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace decider {

std::string TournamentSettingsText(const TournamentSettings& s) {
    nlohmann::json j;
    j["entrants"] = s.entrants;
    j["format"] = TournamentFormatName(s.format);
    j["game"] = s.game;
    j["time"] = s.time;
    j["seed"] = s.seed;
    return j.dump();
}

std::optional<TournamentSettings> ParseTournamentSettingsText(const std::string& text) {
    // With exceptions off, malformed text yields a discarded value, which fails the object test.
    // Missing keys and wrong types throw later and are caught below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    try {
        TournamentSettings s;
        s.entrants = j.at("entrants").get<std::vector<std::string>>();
        const auto format = ParseTournamentFormat(j.at("format").get<std::string>());
        if (!format) return std::nullopt;
        s.format = *format;
        s.game = j.at("game").get<int>();
        s.time = j.at("time").get<int>();
        s.seed = j.at("seed").get<std::uint64_t>();
        return s;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

eng::Result<SavedTournament> SavedTournament::Begin(eng::TournamentLog& log,
                                                    const TournamentSettings& settings) {
    // Created before the log is touched, so refused settings leave no stored entry.
    auto made = Tournament::Create(settings);
    if (!made) return made.error();
    const auto id = log.begin(TournamentSettingsText(settings));
    if (!id) return eng::Error{"the tournament could not be stored"};
    return SavedTournament(log, *id, std::move(*made));
}

eng::Result<std::optional<SavedTournament>> SavedTournament::Resume(eng::TournamentLog& log) {
    const auto stored = log.latestUnfinished();
    // Nothing to resume is a success holding an empty optional, which callers can tell apart from
    // an unreadable entry.
    if (!stored) return std::optional<SavedTournament>{};
    const auto settings = ParseTournamentSettingsText(stored->settings);
    if (!settings) return eng::Error{"the stored tournament's settings cannot be read"};
    std::vector<TournamentScore> scores;
    for (const eng::StoredTournamentScore& s : stored->scores)
        scores.push_back({s.round, s.match, s.period, s.homeScore, s.awayScore});
    auto rebuilt = Tournament::Rebuild(*settings, scores);
    if (!rebuilt) return eng::Error{"the stored tournament cannot be resumed: " + rebuilt.error().message};
    return std::optional<SavedTournament>(SavedTournament(log, stored->id, std::move(*rebuilt)));
}

eng::Result<void> SavedTournament::Record(const TournamentPlay& play, int homeScore, int awayScore) {
    // A score the tournament refuses returns here and never reaches the store.
    if (auto recorded = tournament.Record(play, homeScore, awayScore); !recorded) return recorded;
    // After one score is missing the later ones could not be replayed in order: the store keeps
    // the tournament up to that match.
    if (!storeBroken && !log->append(id, {play.round, play.match, play.period, homeScore, awayScore})) {
        // The flag is tested before append, so no later score is offered to the store and the
        // warning appears once. Record still succeeds, since play continues in memory.
        storeBroken = true;
        eng::logWarning("tournament: a score was not stored; a resume plays on from the match before it");
    }
    // With a score missing, the entry is not marked finished even when play has ended.
    if (tournament.Finished() && !storeBroken) log->finish(id);
    return {};
}

}  // namespace decider
