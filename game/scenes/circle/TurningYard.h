// The yard of the circle arenas: still, or turning about its own origin at SpeedRot degrees
// per second of scaled time, one physics step at a time.
#pragma once

#include "engine/core/component.h"

namespace decider {

class TurningYard : public eng::Component {
public:
    // Set in the template; the sign gives the direction (counter-clockwise positive).
    float SpeedRot = 45;

    void InitData() { Clear(); }
    // Stops turning and sets the rotation back to zero.
    void Clear();
    void ReadyMatch() { isActive = false; }
    void StartMatch() { isActive = false; }
    void EndMatch() { isActive = false; }
    void PauseMatch(bool paused) { (void)paused; }
    void SetActive(bool actived) { isActive = actived; }
    bool IsActive() const { return isActive; }

    // The match's side draw: +1 turns the way SpeedRot says, -1 the mirror way. Scenes draw it
    // for each match so that neither slot's start side is favoured by the turn.
    void SetDirection(int sign) { direction = sign < 0 ? -1 : 1; }
    int Direction() const { return direction; }

protected:
    void onPhysicsStep(float step) override;

private:
    bool isActive = false;
    int direction = 1;
};

}  // namespace decider
