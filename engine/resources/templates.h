// Templates: JSON files under the resource roots that describe an object tree (docs/templates.md
// has the format). Instantiating one builds the tree with its components and fields, resolves
// the references between its objects, and only then runs the creation hooks, parents first.
//
// Any fault in the template (missing file, malformed JSON, unknown component type or field,
// a value of the wrong type, a dangling reference, a missing resource) comes back as an error
// naming the file and the JSON pointer of the place, e.g.
//   "Prefabs/X.json: /children/1/components/0/fields/speed: expected a number"
// and is logged; nothing of the tree is left in the world and no hook has run.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/core/world.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resource_cache.h"

namespace eng {

// `path` is a resource path without extension ("Prefabs/UI/Popup/PopupMusic"); the new root
// goes under `parent` (nullptr: a scene root).
Result<Object*> instantiate(World& world, const ComponentRegistry& registry, Resources& resources,
                            std::string_view path, Object* parent = nullptr);

// The same from a JSON value in memory (tests, tools); `sourceName` stands for the file in
// messages. Templates it includes are still read from `resources`.
Result<Object*> instantiateFromJson(World& world, const ComponentRegistry& registry, Resources& resources,
                                    const nlohmann::json& document, Object* parent = nullptr,
                                    std::string_view sourceName = "<memory>");

}  // namespace eng
