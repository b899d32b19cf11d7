/*
 * Builds list cells from templates and gives them index-based names; failures are logged and come
 * back as null.
 */
#include "game/ui/participants/CellTemplate.h"

#include "engine/core/log.h"
#include "engine/resources/templates.h"
#include "game/core/Platform.h"

namespace decider {

eng::ui::ListCell* InstantiateCell(eng::World& world, const std::string& path, eng::Object& content) {
    auto made = eng::instantiate(world, Platform::Registry(), Platform::Resources(), path, &content);
    if (!made) {
        eng::logError("editor: ", made.error().message);
        return nullptr;
    }
    auto* cell = made.value()->getComponent<eng::ui::ListCell>();
    if (!cell) {
        eng::logError("editor: the cell template ", path, " has no cell view");
        // The tree already hangs under content, so it is destroyed instead of staying there
        // without a cell; the null cell is then returned below.
        world.destroy(made.value());
    }
    return cell;
}

void NameCell(eng::ui::ListCell& cell, const char* prefix, int dataIndex) {
    cell.object().setName(prefix + std::to_string(dataIndex));
}

}  // namespace decider
