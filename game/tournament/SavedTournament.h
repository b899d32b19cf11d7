// A tournament kept in the store as it is played: its settings when it begins, each score as it
// is recorded (one small commit), its end. Closed or killed at any moment, it resumes from the
// store with every recorded match; a match that was being played has no score yet and is
// played again from its start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/storage/tournament_log.h"
#include "game/tournament/Tournament.h"

namespace decider {

// The settings as the store keeps them (JSON), and back; nothing when the text is not one.
std::string TournamentSettingsText(const TournamentSettings& settings);
std::optional<TournamentSettings> ParseTournamentSettingsText(const std::string& text);

class SavedTournament {
public:
    // A new tournament, stored before its first match; an error when the settings cannot make
    // one or the store cannot take it.
    static eng::Result<SavedTournament> Begin(eng::TournamentLog& log, const TournamentSettings& settings);
    // The latest tournament not finished, rebuilt from its stored scores; nothing when there is
    // none, an error when what is stored cannot be rebuilt (it stays in the store).
    static eng::Result<std::optional<SavedTournament>> Resume(eng::TournamentLog& log);

    Tournament& Current() { return tournament; }
    const Tournament& Current() const { return tournament; }
    std::int64_t Id() const { return id; }

    // Records the score in the tournament and the store, and marks it finished with its final.
    // A score the store could not take is still recorded here (and logged), so the tournament
    // carries on; a resume then plays on from the last match stored.
    eng::Result<void> Record(const TournamentPlay& play, int homeScore, int awayScore);
    // Forgets the tournament in the store (it was abandoned).
    void Forget() { log->remove(id); }

private:
    SavedTournament(eng::TournamentLog& log, std::int64_t id, Tournament tournament)
        : log(&log), id(id), tournament(std::move(tournament)) {}

    eng::TournamentLog* log;
    std::int64_t id;
    Tournament tournament;
    bool storeBroken = false;
};

}  // namespace decider
