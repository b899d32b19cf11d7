/*
 * Binds a menu button to one configuration entry, keeping a copy of it and clearing the picture
 * when the entry has none.
 */
#include "game/ui/screens/ScreenMenuItem.h"

#include "engine/render/sprite.h"

namespace decider {

void ScreenMenuItem::InitData(const MenuItemModel& v) {
    data = v;
    if (eng::ui::Image* image = imgIcon.get()) {
        if (v.SprIcon)
            image->setSprite(*v.SprIcon);
        else
            image->clearSprite();
    }
    if (eng::ui::Text* name = tmpName.get()) name->setText(v.Name);
}

}  // namespace decider
