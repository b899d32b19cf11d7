// The scene components as templates name them: the template parts, the scoreboard and the
// countdown, and each scene's classes.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace decider {

void RegisterSceneComponents(eng::ComponentRegistry& registry);

}  // namespace decider
