// engine/core: scene objects, components and their life cycle, handles, the world and its
// tick loop, game time, resumable routines, the main-thread queue, the random engine and the log.
#pragma once

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/result.h"
#include "engine/core/routine.h"
#include "engine/core/utf8.h"
#include "engine/core/world.h"
