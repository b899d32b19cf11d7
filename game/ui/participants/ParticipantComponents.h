// The participant editor's component types as templates name them.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace decider {

// The editor notice, its title list and icon grid with their cells, the filter panel.
void RegisterParticipantComponents(eng::ComponentRegistry& registry);

}  // namespace decider
