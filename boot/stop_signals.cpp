#include "boot/stop_signals.h"

#include <csignal>

namespace app {

namespace {

// A signal handler can reach nothing but a flag of this type: the one piece of process-wide
// state the program keeps.
volatile std::sig_atomic_t stopRequestedBy = 0;

extern "C" void onStopSignal(int signal) {
    stopRequestedBy = signal;
}

}  // namespace

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int stopSignal() {
    return stopRequestedBy;
}

const char* stopSignalName() {
    switch (stopRequestedBy) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "no signal";
    }
}

}  // namespace app
