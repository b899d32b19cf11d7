#include "game/scenes/parts/ScenePart.h"

#include <vector>

namespace decider {

void MaterialiseParts(eng::Object& root) {
    std::vector<ScenePart*> parts;
    root.getComponentsInChildren<ScenePart>(parts, true);
    for (ScenePart* part : parts) part->MaterialiseOnce();
}

}  // namespace decider
