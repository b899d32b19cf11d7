// Resources: packaged files found by path over ordered roots, a typed cache of loaded
// resources, the registry of component types templates may name, and template instantiation.
//
//   eng::Resources resources;                      // the installed roots
//   resources.registerLoader<Sprite>(loadSprite, {".png"});
//   eng::ComponentRegistry registry;
//   registry.add<Mover>("Mover").field("speed", &Mover::speed);
//   auto popup = eng::instantiate(world, registry, resources, "Prefabs/UI/Popup/PopupMusic", canvas);
//   if (!popup) ... popup.error().message names the file and the place in it
//
// Main thread only.
#pragma once

#include "engine/resources/component_registry.h"
#include "engine/resources/field_value.h"
#include "engine/resources/resource_cache.h"
#include "engine/resources/resource_ref.h"
#include "engine/resources/resource_roots.h"
#include "engine/resources/templates.h"
