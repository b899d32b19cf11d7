/*
 * Turns a carrier's touch into a score message and shows which slot a goal belongs to. SetOwner
 * stores the slot that onContactBegin later compares with the carrier's, so it has to run before
 * play starts. The result goes out on the listener bus, not straight to the scene.
 */
#include "game/scenes/match/MatchGoal.h"

#include <utility>

#include "engine/core/object.h"
#include "game/core/ListenerManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/match/MatchPlayer.h"

namespace decider {

void MatchGoal::SetOwner(int slot) {
    Index = slot;
    if (eng::ShapeRenderer* line = sprLine.get()) line->setColor(slot == 0 ? clSlot0 : clSlot1);
    eng::SpriteRenderer* icon = sprIcon.get();
    if (!icon || !DataManager::HasInstance()) return;
    DataManager* data = DataManager::Instance();
    UDModelApp* app = data->UdmApp();
    SpriteRef sprite = data->AppConfigSO.sprNoneIcon;
    // A slot outside the list keeps the default icon: with two participants, 0 and 1 show their
    // own and 2 does not.
    if (app && slot >= 0 && slot < static_cast<int>(app->Participants.size()))
        sprite = app->Participants[static_cast<std::size_t>(slot)].Icon(data->AppConfigSO);
    icon->setSprite(WorldIconSprite(sprite));
}

// No guard of its own: the scene takes the ball from every player inside the broadcast, so
// the same carrier cannot score twice.
void MatchGoal::onContactBegin(const eng::Collision2D& contact) {
    MatchPlayer* player = contact.other ? contact.other->getComponent<MatchPlayer>() : nullptr;
    if (!player || !player->AttachedBall()) return;
    if (ListenerManager::HasInstance())
        ListenerManager::Instance()->Broadcast(
            ListenType::MATCH_GETSCORE,
            BusValue(std::pair<int, bool>(player->Index(), player->Index() == Index)));
}

}  // namespace decider
