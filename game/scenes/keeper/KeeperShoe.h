// The turning obstacle in front of the goal: still at rotation 0 until the match starts, then
// turning at SpeedRot degrees per second of scaled time, one physics step at a time.
#pragma once

#include "engine/core/component.h"

namespace decider {

class KeeperShoe : public eng::Component {
public:
    // Set in the template; counter-clockwise positive.
    float SpeedRot = 60;

    const char* typeName() const override { return "KeeperShoe"; }

    void InitData() { reset(); }
    void ReadyMatch() { reset(); }
    void StartMatch() { isActived = true; }
    void PauseMatch(bool paused) { (void)paused; }
    void EndMatch() { isActived = false; }
    void Clear() { isActived = false; }
    bool IsActived() const { return isActived; }

protected:
    void onPhysicsStep(float step) override;

private:
    void reset();
    bool isActived = false;
};

}  // namespace decider
