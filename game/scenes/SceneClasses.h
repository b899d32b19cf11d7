// The seven scene classes, one folder each; the match id picks one (scenarios/match/modes.cpp).
#pragma once

#include "game/scenes/BaseScene.h"
#include "game/scenes/circle/SceneCircle.h"
#include "game/scenes/circle_night/SceneCircleNight.h"
#include "game/scenes/fall/SceneFall.h"
#include "game/scenes/grandstand/SceneGrandstand.h"
#include "game/scenes/keeper/SceneKeeper.h"
#include "game/scenes/match/SceneMatch.h"
#include "game/scenes/stadium/SceneStadium.h"
