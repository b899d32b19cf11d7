// The scoreboard every scene template carries: both participants' icons and names, the two
// scores, the match clock and the goal banner. It counts the goals, and its clock is the only
// thing that ends a match (LevelManager.EndMatch when it has run the match time).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "game/data/DataModel.h"

namespace decider {

class MatchInfo : public eng::Component {
public:
    const char* typeName() const override { return "MatchInfo"; }

    // Set in the template.
    eng::Handle<eng::SpriteRenderer> sprIcon_1, sprIcon_2;
    eng::Handle<eng::WorldText> tmpScore_1, tmpScore_2;
    eng::Handle<eng::WorldText> tmpTimer;
    eng::Handle<eng::Object> tmpGoal;
    eng::Handle<eng::Object> tmpOwnGoal;  // may be absent
    eng::Handle<eng::WorldText> tmpPlayer_1, tmpPlayer_2;

    void InitData() { Clear(); }
    void Clear();
    void ReadyMatch();
    // Runs the clock over UDModelApp.Time seconds of scaled game time, then ends the match.
    void StartMatch();
    void PauseMatch(bool paused) { (void)paused; }
    void EndMatch();
    // Counts one goal: for slot 0 when index is 0, else slot 1; an own goal counts for the
    // other slot.
    void UpdateScore(int index, bool isOwnGoal);
    int Score_1() const { return score_1; }
    int Score_2() const { return score_2; }

    // The goals of this match in order, as the clock showed them (the result and the
    // simulate command read it).
    struct Goal {
        int minute = 0;
        int slot = 0;  // credited
        bool ownGoal = false;
        bool operator==(const Goal&) const = default;
    };
    const std::vector<Goal>& Goals() const { return goals; }
    // What the clock shows, "07'".
    static std::string ClockText(int value);

    SpriteRef GetIcon(int idx) const;
    void DoAnimationGoal(bool isOwnGoal);

private:
    void setText(const eng::Handle<eng::WorldText>& text, const std::string& value);
    void killTweens();
    void killBannerTweens();

    int score_1 = 0, score_2 = 0;
    int shownMinute = 0;
    std::vector<Goal> goals;
};

}  // namespace decider
