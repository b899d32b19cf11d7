// SIGINT and SIGTERM as a request to stop: the run in progress finishes its tick, ends the
// way it always ends (store closed, temporary folders removed) and the program exits.
#pragma once

namespace app {

// Installs the handlers; SDL then keeps its own off them (it installs its own only where it
// finds none). Call once, before SDL starts.
void installStopSignals();
// The signal that asked to stop (SIGINT or SIGTERM), 0 while none has.
int stopSignal();
const char* stopSignalName();

}  // namespace app
