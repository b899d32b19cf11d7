// Cells of the editor's lists are built from templates of their own, one object tree per cell.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/list_view.h"

namespace decider {

// A new cell from `path` under `content`: the root's ListCell, or null (logged) when the
// template is missing or has none.
eng::ui::ListCell* InstantiateCell(eng::World& world, const std::string& path, eng::Object& content);

// The editor's cells are named by data index so that a path reaches one ("Row3/Item2").
void NameCell(eng::ui::ListCell& cell, const char* prefix, int dataIndex);

}  // namespace decider
