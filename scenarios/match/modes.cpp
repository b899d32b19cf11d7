/*
 * Looks a match mode up in one fixed table and turns the row into a scene class, a readable name
 * or a reason why it cannot be played. The two name lookups fall back from night to day, while
 * modeExists and checkMode do not: mode 3 at night is still named "Stadium", yet checkMode refuses
 * it.
 */
#include "scenarios/match/modes.h"

#include <array>

#include "engine/resources/resources.h"
#include "game/scenes/SceneController.h"

namespace scenarios {
namespace {

struct Mode {
    int mode;
    bool night;
    const char* sceneClass;
    const char* name;
};

// A new arena is one more row; a mode without a night scene plays no night.
constexpr std::array kModes{
    Mode{1, false, "SceneCircle", "Circle arena"},
    Mode{1, true, "SceneCircleNight", "Night circle arena"},
    Mode{2, false, "SceneGrandstand", "Grandstand"},
    Mode{3, false, "SceneStadium", "Stadium"},
    Mode{4, false, "SceneKeeper", "Goalkeeper"},
    Mode{5, false, "SceneMatch", "Football match"},
    Mode{6, false, "SceneFall", "Fall"},
};

// Needs an exact match of number and night. The pointer leads into the static table, so it stays
// valid; null means no such row.
const Mode* find(int mode, bool night) {
    for (const Mode& m : kModes)
        if (m.mode == mode && m.night == night) return &m;
    return nullptr;
}

}  // namespace

std::string sceneClassOf(int mode, bool night) {
    const Mode* m = find(mode, night);
    if (!m && night) m = find(mode, false);
    return m ? m->sceneClass : "";
}

std::string modeName(int mode, bool night) {
    const Mode* m = find(mode, night);
    if (!m && night) m = find(mode, false);
    return m ? m->name : "";
}

bool modeExists(int mode, bool night) {
    const Mode* m = find(mode, night);
    // The null test comes first because the path is built from the row's scene class.
    return m && eng::ResourceRoots::installed().locate(decider::SceneTemplatePath(m->sceneClass), {".json"});
}

// The order decides which reason is given: mode 9 at night is reported as an unknown mode, not as
// a night problem. A mode needs a day row to pass at all, and the range in the message comes from
// kModeCount, which has to be kept in step with the table.
std::optional<MatchError> checkMode(int mode, bool night) {
    if (!find(mode, false))
        return MatchError{MatchError::Kind::ModeMissing, "there is no mode " + std::to_string(mode) +
                                                             " (modes are 1 to " +
                                                             std::to_string(kModeCount) + ")"};
    if (night && !find(mode, true))
        return MatchError{MatchError::Kind::ModeMissing, "--night is for mode 1 only"};
    if (!modeExists(mode, night))
        return MatchError{MatchError::Kind::ModeMissing, "mode " + std::to_string(mode) + " (" +
                                                             modeName(mode, night) + ") does not exist yet"};
    return std::nullopt;
}

}  // namespace scenarios
