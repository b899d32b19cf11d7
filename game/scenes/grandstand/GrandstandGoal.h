// One scoring slot of the grandstand: the first touch of the ball in a drop reports the slot's
// participant (`Index`: 0 for slot 0, anything else for slot 1) on the game bus.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace decider {

class GrandstandGoal : public eng::Component {
public:
    // Set in the template.
    int Index = 0;
    // The participant's icon on the slot, and the light that shows the last landing (optional).
    eng::Handle<eng::SpriteRenderer> sprIcon;
    eng::Handle<eng::Object> gLight;

    void InitData() { isProcessing = false; }
    void Clear() { isProcessing = false; }
    bool IsProcessing() const { return isProcessing; }

    // Shows the icon of the participant this slot credits.
    void ShowParticipant();
    void SetLit(bool lit);

protected:
    void onContactBegin(const eng::Collision2D& contact) override;

private:
    bool isProcessing = false;
};

}  // namespace decider
