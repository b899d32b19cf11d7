// Template support: every UI component type with the fields templates may set.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace eng::ui {

// Registers RectTransform, Canvas, CanvasScaler, CanvasGroup, RectMask, Image, Text, Button,
// Toggle, Slider, TextInput, Dropdown, ScrollView, ListView and EventTrigger under those names.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace eng::ui
