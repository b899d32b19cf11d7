// The grandstand's one neutral ball: dropped again and again from where it was made, with one
// physics step of force (x, 100), x a whole number drawn from -60 to 59, and a speed limit
// while in play.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"

namespace decider {

class GrandstandBall : public eng::Component {
public:
    // Set in the template; it has no sensible default.
    float maxSpeed = 0;  // world units per second

    void InitData() { Clear(); }
    // Waits at the drop position, out of physics.
    void ReadyMatch();
    // One drop: from the drop position, into physics, pushed once.
    void StartMatch();
    // The same drop with a given push (for one physics step).
    void Drop(eng::Vec2 force);
    void PauseMatch(bool paused) { (void)paused; }
    // Out of physics where it is, velocity kept.
    void EndMatch();
    // Out of physics and at rest where it is.
    void Clear();

    bool IsActived() const { return isActived; }
    eng::Vec2 DefaultPos() const { return vcDefaultPos; }
    eng::Rigidbody2D* Rb();

    // The drop's push, drawn from `random`: one of 120 equally likely sideways forces.
    static eng::Vec2 DropForce(eng::Random& random);

    static constexpr int kWallLayer = 6;

protected:
    void onCreate() override;
    void onTick(float dt) override;
    void onContactBegin(const eng::Collision2D& contact) override;

private:
    eng::Handle<eng::Rigidbody2D> rgMine;
    bool isActived = false;
    eng::Vec2 vcDefaultPos;
};

}  // namespace decider
