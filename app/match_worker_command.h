// `decider match-worker`: one fresh worker process of the match scenarios, started by the app
// (and by anything else that may have threads) for its matches. Not listed in the help: it
// takes its plan on standard input and gives its results on standard output, machine to
// machine.
#pragma once

#include "boot/command_line.h"

namespace app {

// 0 when the plan was played (its failed matches are in the results); 2 and one line when no
// plan was given: arguments, a terminal or anything else on standard input.
int runMatchWorkerCommand(const CommandLine& cl);

}  // namespace app
