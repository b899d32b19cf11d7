// One game-mode button of the menu: its picture (and caption) come from the configuration
// entry it is bound to.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/DataModel.h"

namespace decider {

class ScreenMenuItem : public eng::Component {
public:
    const char* typeName() const override { return "ScreenMenuItem"; }

    // Set in the template. tmpName is optional: the mode's caption under the picture.
    eng::Handle<eng::ui::Image> imgIcon;
    eng::Handle<eng::ui::Text> tmpName;
    eng::Handle<eng::ui::Button> btnItem;

    void InitData(const MenuItemModel& v);
    const MenuItemModel& Data() const { return data; }

private:
    MenuItemModel data;
};

}  // namespace decider
