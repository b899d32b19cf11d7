// Every screen, popup and notice the match flow opens.
#pragma once

#include "game/ui/screens/NotifyCounter.h"
#include "game/ui/screens/NotifyRate.h"
#include "game/ui/screens/PopupComplete.h"
#include "game/ui/screens/PopupOption.h"
#include "game/ui/screens/ScreenLoading.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/screens/ScreenPlay.h"
