// The match scenarios: one way to play a match of the game, shared by the app's commands, the
// tests and the benchmarks.
//
//   scenarios::MatchRequest r;                     // mode 1, day, seed 0x7F3A21C9, 45'
//   r.seed = 0x7F3A21C9;
//   r.time = 45;
//   auto m = scenarios::playMatch(r, &error);      // a fresh app of its own over a temp folder
//   m->goals, m->stateHash
//
// playMatchInApp plays in an app that is already running (a test app, the tour);
// MatchSession keeps one app for match after match; playInWorkers plays many in worker
// processes. A new arena plugs in as one row of the mode table (modes.cpp).
#pragma once

#include "scenarios/match/match_play.h"
#include "scenarios/match/match_types.h"
#include "scenarios/match/match_workers.h"
#include "scenarios/match/modes.h"
