// engine/input: mouse, touch and keyboard as pointer, text and key events for listeners
// (InputSystem), and scripted input for tests (InputDriver).
#pragma once

#include "engine/input/input_driver.h"
#include "engine/input/input_events.h"
#include "engine/input/input_system.h"
