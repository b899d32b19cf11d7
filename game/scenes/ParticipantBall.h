// The participant-ball family: a ball bound to one participant slot, showing its icon, with a
// speed limit and contact sounds. Each scene's ball class adds its launch (and little else);
// each is scored by its own goal class, guarded by IsProcessing so a ball scores once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"

namespace decider {

class ParticipantBall : public eng::Component {
public:
    // Set in the template.
    eng::Handle<eng::SpriteRenderer> sprIcon;
    float maxSpeed = 10;  // world units per second

    // Binds the ball to participant slot v: out of play at its start position, showing v's icon.
    void InitData(int v);
    // Launches the ball from where it is, with a velocity drawn from the match's stream.
    void StartMatch();
    void PauseMatch(bool paused) { (void)paused; }
    void EndMatch() { Clear(); }
    // Out of play: not simulated, at rest at its start position.
    virtual void Clear();

    int Index() const { return index; }
    void SetIndex(int v) { index = v; }
    bool IsProcessing() const { return isProcessing; }
    void SetProcessing(bool v) { isProcessing = v; }
    bool IsBlockSound() const { return isBlockSound; }
    void SetBlockSound(bool v) { isBlockSound = v; }
    eng::Vec2 DefaultPos() const { return defaultPos; }
    eng::Rigidbody2D* Rb();

    // The launch of this kind of ball, drawn from `random`.
    virtual eng::Vec2 LaunchVelocity(eng::Random& random) const = 0;
    // Whether touching a wall or obstacle (layer 6) plays the hit sound.
    virtual bool HasWallSound() const { return true; }
    // This kind of ball's own rule for every frame in play, after the speed limit: true when
    // it sets `velocity` (kept even when the value comes out the same).
    virtual bool Steer(eng::Vec2& velocity) const {
        (void)velocity;
        return false;
    }

    static constexpr int kWallLayer = 6;
    static constexpr int kBallLayer = 7;

protected:
    void onCreate() override;
    // The speed limit and Steer, with one read and at most one write of the velocity.
    void onTick(float dt) final;
    void onContactBegin(const eng::Collision2D& contact) override;

private:
    eng::Handle<eng::Rigidbody2D> myRb;
    int index = 0;
    eng::Vec2 defaultPos;
    bool isProcessing = false;
    bool isBlockSound = false;
};

// The speed limit on its own: `velocity` scaled down to `maxSpeed` when faster, direction kept.
eng::Vec2 LimitSpeed(eng::Vec2 velocity, float maxSpeed);

}  // namespace decider
