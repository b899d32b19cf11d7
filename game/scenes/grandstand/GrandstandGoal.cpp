/*
 * Turns the ball's first touch into one score report and shows whose slot it is. isProcessing
 * latches on that touch and stays set until Clear or InitData, so the slot has to be reset before
 * it can report another drop.
 */
#include "game/scenes/grandstand/GrandstandGoal.h"

#include "engine/physics/physics.h"
#include "game/core/ListenerManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/grandstand/GrandstandBall.h"

namespace decider {

void GrandstandGoal::onContactBegin(const eng::Collision2D& contact) {
    if (isProcessing) return;
    if (!contact.other || !contact.other->getComponent<GrandstandBall>()) return;
    // The scene's score handler reads this flag to choose the lit slot, so it is set before the
    // broadcast.
    isProcessing = true;
    if (ListenerManager::HasInstance())
        ListenerManager::Instance()->Broadcast(ListenType::GRANDSTAND_GETSCORE, BusValue(Index));
}

void GrandstandGoal::ShowParticipant() {
    eng::SpriteRenderer* icon = sprIcon.get();
    if (!icon || !DataManager::HasInstance()) return;
    DataManager* data = DataManager::Instance();
    UDModelApp* app = data->UdmApp();
    const std::size_t slot = Index == 0 ? 0 : 1;
    // Without an app model, or with too few participants for the slot, the none icon is shown.
    const SpriteRef sprite = app && slot < app->Participants.size()
                                 ? app->Participants[slot].Icon(data->AppConfigSO)
                                 : data->AppConfigSO.sprNoneIcon;
    icon->setSprite(WorldIconSprite(sprite));
}

void GrandstandGoal::SetLit(bool lit) {
    if (eng::Object* light = gLight.get()) light->setActive(lit);
}

}  // namespace decider
