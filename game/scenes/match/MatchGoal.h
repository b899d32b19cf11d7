// A goal of the football match: a carrier touching it (with its own body or the ball on its
// edge) scores, for its own slot at the other team's goal and as an own goal at its own.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/physics.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace decider {

class MatchGoal : public eng::Component {
public:
    const char* typeName() const override { return "MatchGoal"; }

    int Index = 0;  // the slot that owns this goal; set by the scene at every ready

    // Set in the template: the owner's icon in the net and the goal line in the owner's colour,
    // so a person sees whose goal it is.
    eng::Handle<eng::SpriteRenderer> sprIcon;
    eng::Handle<eng::ShapeRenderer> sprLine;
    eng::Color clSlot0{1.0f, 0.69f, 0.23f, 1}, clSlot1{0.96f, 0.96f, 0.94f, 1};

    // Index = slot, and the goal shows its owner.
    void SetOwner(int slot);

protected:
    void onContactBegin(const eng::Collision2D& contact) override;
};

}  // namespace decider
