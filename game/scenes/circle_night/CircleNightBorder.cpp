/*
 * Pulses the ring's art through the tween manager, with one id per border object so that a new hit
 * or Clear can find and stop the running pulse.
 */
#include "game/scenes/circle_night/CircleNightBorder.h"

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/scenes/circle_night/CircleNightBall.h"

namespace decider {

void CircleNightBorder::onContactBegin(const eng::Collision2D& contact) {
    if (contact.other && contact.other->getComponent<CircleNightBall>()) DoAnimation();
}

void CircleNightBorder::DoAnimation() {
    auto& tweens = world().systemOrAdd<eng::TweenManager>();
    const std::string id = eng::tweenIdOf(object());
    // Without this, two quick hits would leave two sequences driving the same scale.
    tweens.killById(id);
    eng::Object* art = gCircle.get();
    if (!art) return;
    tweens.sequence(id)
        .setOwner(this)
        .append(tweens.scale(art, 1.015f, 0.1f))
        .append(tweens.scale(art, 1.0f, 0.05f));
}

// Kills the pulse first, or it would go on to overwrite the scale set here.
void CircleNightBorder::Clear() {
    world().systemOrAdd<eng::TweenManager>().killById(eng::tweenIdOf(object()));
    if (eng::Object* art = gCircle.get()) art->setLocalScale({1, 1, 1});
}

}  // namespace decider
