// The scene contract: every match scene is driven through these steps by LevelManager, in
// this order: InitData (when built), Draw, ReadyMatch (play pressed), StartMatch (countdown
// over), PauseMatch, EndMatch (the clock ran out), Clear (thrown away). The base versions are
// the scoreboard's part of each step; overrides call them first unless their scene says
// otherwise.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/BusHandler.h"
#include "game/scenes/MatchInfo.h"

namespace decider {

class BaseScene : public eng::Component {
public:
    // Set in the template.
    eng::Handle<MatchInfo> matchInfo;

    virtual void InitData();
    virtual void Draw(const BusValue& data);
    virtual void ReadyMatch(const BusValue& data);
    virtual void StartMatch(const BusValue& data);
    virtual void PauseMatch(bool paused) { (void)paused; }
    // Stops and hides the scoreboard, which keeps its scores, and shows the result popup with it.
    virtual void EndMatch(const BusValue& data);
    virtual void Clear();

protected:
    void showScoreboard(bool show);
};

}  // namespace decider
