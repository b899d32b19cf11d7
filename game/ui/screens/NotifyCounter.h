// The start countdown between the match options and the match: 3, 2, 1, "Start" (the
// scoreboard parts' CommonCounterStart), then the notice hides and the match starts.
//
// The countdown is world art drawn over the arena: a template may place one (counterStart);
// otherwise the notice builds "Prefabs/Scene/Parts/CommonCounterStart" as a scene root of its
// own at Init and destroys it with itself. The notice's full-screen root takes every press
// while it counts, so nothing behind it can be pressed before the match has started.
#pragma once

#include "engine/core/handle.h"
#include "game/scenes/CommonCounterStart.h"
#include "game/ui/framework/LayerBases.h"

namespace decider {

class NotifyCounter : public BaseNotify {
public:
    // Editor-set, optional.
    eng::Handle<CommonCounterStart> counterStart;

    void Init() override;
    // Starts a countdown from 3; when it completes: hide, then LevelManager::StartMatch().
    void Show(const BusValue& data) override;
    // Hidden by anything else while counting (a screen shown over it): the countdown stops
    // and the match does not start.
    void Hide() override;

    bool IsCounting() const;

protected:
    void onDestroy() override;

private:
    void ensureCounter();

    bool ownsCounter = false;
    bool completing = false;
};

}  // namespace decider
