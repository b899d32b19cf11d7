// `decider events`: the usage events the app has recorded on this machine, newest last, and
// `--clear` to empty the record.
#pragma once

#include <string>
#include <vector>

#include "boot/command_line.h"
#include "engine/core/result.h"
#include "engine/storage/storage.h"

namespace app {

struct EventsOptions {
    bool json = false;
    bool clear = false;
};
eng::Result<EventsOptions> parseEventsOptions(const CommandLine& cl);

// One line per event: its UTC time and its name.
std::string eventsText(const std::vector<eng::StoredEvent>& events);
// An array of {"time", "name"} objects, time in ISO 8601 UTC.
std::string eventsJson(const std::vector<eng::StoredEvent>& events);

// Returns the exit code: 0 printed or cleared; 1 the data folder or its store could not be
// read (or, for --clear, written); 2 bad arguments.
int runEventsCommand(const CommandLine& cl);

}  // namespace app
