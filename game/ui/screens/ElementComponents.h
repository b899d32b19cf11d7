// The screens, popups and notices as templates name them, one registration per area.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace decider {

// The loading and menu screens, the result popup, the pause, settings and music popups.
void RegisterScreenComponents(eng::ComponentRegistry& registry);
// The one- and two-button notices, the toast, the countdown notice, the rating notice.
void RegisterNoticeComponents(eng::ComponentRegistry& registry);
// The play screen, the match options popup with its participant panels, the time editor.
void RegisterPlayComponents(eng::ComponentRegistry& registry);

}  // namespace decider
