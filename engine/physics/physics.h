// engine/physics: 2D rigid bodies, colliders and contacts on Box2D 2.4, stepped by the World
// at its fixed physics step.
#pragma once

#include "engine/physics/body_mass.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
