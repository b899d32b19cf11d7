// engine/tween: tweens (values, object placement, fades) and sequences of tweens, intervals
// and callbacks, stepped once per tick by the world's TweenManager. Start at tween_manager.h.
#pragma once

#include "engine/tween/alpha_target.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_ref.h"
