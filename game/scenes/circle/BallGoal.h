// A goal object of the circle arenas: the first contact of a ball of class Ball that is not
// already being processed marks it and broadcasts `kEvent` on the game bus with the ball.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "game/core/ListenerManager.h"

namespace decider {

template <class Ball, ListenType kEvent>
class BallGoal : public eng::Component {
protected:
    void onContactBegin(const eng::Collision2D& contact) override {
        Ball* ball = contact.other ? contact.other->getComponent<Ball>() : nullptr;
        if (!ball || ball->IsProcessing()) return;
        ball->SetProcessing(true);
        if (ListenerManager::HasInstance()) ListenerManager::Instance()->Broadcast(kEvent, BusValue(ball));
    }
};

}  // namespace decider
