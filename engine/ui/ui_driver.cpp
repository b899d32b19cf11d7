/*
 * Turns element paths into screen points and plays input there through an InputDriver. Each action
 * first goes through target, which finds the element, takes its middle and raycasts at it, so a
 * failed check returns an error before any input is made. Typed text is sent after a click on the
 * element, which gives it the focus.
 */
#include "engine/ui/ui_driver.h"

#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

UiDriver::UiDriver(World& world, InputDriver::Device device)
    : world_(world), ui_(world.systemOrAdd<UiSystem>()), input_(ui_.input(), device) {}

// The first canvas with a match wins. Each is tried with the path as given, then with its own name
// cut off, then as the target itself: under a canvas named Popup, "Popup/Panel/Ok" is looked up
// again as "Panel/Ok".
Object* UiDriver::find(std::string_view path) const {
    for (Canvas* c : ui_.canvases()) {
        if (!c->alive()) continue;
        Object& root = c->object();
        if (Object* o = root.find(path)) return o;
        const std::string prefix = root.name() + "/";
        if (path.substr(0, prefix.size()) == prefix)
            if (Object* o = root.find(path.substr(prefix.size()))) return o;
        if (path == root.name()) return &root;
    }
    return nullptr;
}

Vec2 UiDriver::screenPointOf(const Object& element) const {
    Vec2 world = element.position().xy();
    if (const RectTransform* rt = RectTransform::of(element))
        world = element.transformPoint(rt->rect().center());
    return ui_.worldToScreen(world);
}

float UiDriver::scaleOf(const Object& element) const {
    const Canvas* root = nullptr;
    // Climbs all the way up, so the outermost canvas gives the scale, not a nested one.
    for (const Object* o = &element; o; o = o->parent())
        if (const auto* c = o->getComponent<Canvas>()) root = c;
    return root ? root->scaleFactor() : 1.0f;
}

Result<Vec2> UiDriver::target(std::string_view path) const {
    Object* element = find(path);
    if (!element) return Error{"ui driver: no element '" + std::string(path) + "'"};
    if (!element->activeInHierarchy()) return Error{"ui driver: '" + std::string(path) + "' is inactive"};
    const Vec2 at = screenPointOf(*element);
    const auto hit = ui_.raycast(at);
    if (!hit) return Error{"ui driver: nothing takes the pointer at '" + std::string(path) + "'"};
    // A hit on a descendant counts, as a label may cover the middle of its button.
    if (hit->object != element && !hit->object->isDescendantOf(element))
        return Error{"ui driver: '" + std::string(path) + "' is covered by '" + hit->object->path() + "'"};
    return at;
}

Result<void> UiDriver::checkHittable(std::string_view path) const {
    auto at = target(path);
    if (!at) return at.error();
    return {};
}

Result<void> UiDriver::click(std::string_view path) {
    auto at = target(path);
    if (!at) return at.error();
    input_.click(*at);
    return {};
}

Result<void> UiDriver::press(std::string_view path) {
    auto at = target(path);
    if (!at) return at.error();
    input_.press(*at);
    return {};
}

Result<void> UiDriver::drag(std::string_view path, Vec2 by, int steps, int ticksPerStep) {
    auto at = target(path);
    if (!at) return at.error();
    const float k = scaleOf(*find(path));
    // Reference units with y up become pixels with y down: at scale 2, a drag by (10, 50) is (20,
    // -100), and each of 4 steps moves (5, -25).
    const Vec2 start = *at, delta{by.x * k, -by.y * k};
    steps = std::max(1, steps);
    input_.press(start);
    for (int i = 1; i <= steps; ++i) {
        input_.moveTo(start + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        for (int t = 0; t < ticksPerStep; ++t) world_.tick();
    }
    input_.release();
    return {};
}

Result<void> UiDriver::scroll(std::string_view path, Vec2 steps) {
    auto at = target(path);
    if (!at) return at.error();
    input_.scroll(*at, steps);
    return {};
}

Result<void> UiDriver::type(std::string_view path, std::string_view utf8) {
    if (auto clicked = click(path); !clicked) return clicked;
    input_.typeText(utf8);
    return {};
}

}  // namespace eng::ui
