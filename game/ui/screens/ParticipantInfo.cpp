#include "game/ui/screens/ParticipantInfo.h"

#include "engine/render/sprite.h"
#include "game/data/DataManager.h"
#include "game/ui/participants/ParticipantNames.h"

namespace decider {

void ParticipantInfo::InitData(const ParticipantItemModel& v) {
    data = v;
    // Cut so that a long name neither overflows nor shrinks to nothing.
    if (eng::ui::Text* name = tmpName.get()) name->setText(FitName(data.Name, kNameShownCodePoints));
    eng::ui::Image* icon = imgIcon.get();
    if (!icon) return;
    SpriteRef sprite;
    if (DataManager::HasInstance()) {
        const AppConfigSO& config = DataManager::Instance()->AppConfigSO;
        ItemRef item = data.DefaultItem(config);
        // An entry whose picture did not load (a lost custom photo) counts as having none.
        sprite = item && item->sprIcon && !item->sprIcon->empty() ? item->sprIcon : config.sprNoneIcon;
    }
    if (sprite && !sprite->empty())
        icon->setSprite(*sprite);
    else
        icon->clearSprite();
}

}  // namespace decider
