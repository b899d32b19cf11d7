// One participant as the options and result popups show it: the round icon and the name.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/DataModel.h"

namespace decider {

class ParticipantInfo : public eng::Component {
public:
    const char* typeName() const override { return "ParticipantInfo"; }

    // Editor-set.
    eng::Handle<eng::ui::Image> imgIcon;
    eng::Handle<eng::ui::Text> tmpName;

    // Keeps a copy of `v` and shows its name and its entry's icon, or the configuration's
    // none-icon when the entry cannot be resolved or has no picture.
    void InitData(const ParticipantItemModel& v);
    const ParticipantItemModel& Data() const { return data; }

private:
    ParticipantItemModel data;
};

}  // namespace decider
