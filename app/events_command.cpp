/*
 * Lists or clears the recorded usage events of one data folder. runEventsCommand checks the
 * options first, then resolves the folder, then takes one of two paths: a listing reads the store
 * file directly through EventLog::readFile, while clearing opens the whole DataStore. Results go
 * to standard output and failures to standard error, so piped JSON stays free of messages.
 */
#include "app/events_command.h"

#include <cmath>
#include <ctime>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

namespace app {
namespace {

// Drops the fraction with floor, so times before 1970 also round down: -0.5 becomes
// 1969-12-31T23:59:59Z.
std::string utcTime(double seconds) {
    const auto whole = static_cast<std::time_t>(std::floor(seconds));
    std::tm parts{};
    // gmtime_r returns null when the year does not fit its int field; the event is then still
    // listed, with "?" as its time.
    if (!::gmtime_r(&whole, &parts)) return "?";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

std::optional<eng::Folders> folders(const CommandLine& cl) {
    std::optional<std::filesystem::path> dataDir;
    if (cl.dataDir) dataDir = *cl.dataDir;
    return eng::resolveFolders(eng::FolderSource::fromEnvironment(dataDir));
}

int clearEvents(const eng::Folders& where) {
    std::error_code ec;
    // Checked before DataStore::open, so a folder with no store file counts as already clear and
    // exits with 0.
    if (!std::filesystem::exists(where.data / eng::DataStore::kFileName, ec)) {
        std::cout << "no events recorded\n";
        return 0;
    }
    std::optional<eng::DataStore> store = eng::DataStore::open(where.data);
    if (!store) {
        std::cerr << "decider events: cannot open the store in " << where.data.string() << "\n";
        return 1;
    }
    if (store->readOnly()) {
        std::cerr << "decider events: the store was written by a newer version of decider; left unchanged\n";
        return 1;
    }
    eng::EventLog* log = store->events();
    if (!log) {
        std::cerr << "decider events: the store has no usable event record\n";
        return 1;
    }
    // Counted before clear(), since the message reports how many events were removed.
    const std::size_t count = log->list().size();
    if (!log->clear()) {
        std::cerr << "decider events: cannot clear the events\n";
        return 1;
    }
    std::cout << "cleared " << count << (count == 1 ? " event\n" : " events\n");
    return 0;
}

}  // namespace

eng::Result<EventsOptions> parseEventsOptions(const CommandLine& cl) {
    EventsOptions o;
    OptionReader r(cl.rest);
    while (r.next()) {
        const std::string& arg = r.option();
        if (arg == "--json") {
            o.json = true;
        } else if (arg == "--clear") {
            o.clear = true;
        } else {
            return eng::Error{"unknown option '" + arg + "'"};
        }
    }
    // Checked after the loop, so the pair is refused in either order.
    if (o.json && o.clear) return eng::Error{"--clear prints no events; leave out --json"};
    if (cl.dataDir) {
        std::error_code ec;
        // The error_code overload does not throw; a path that cannot be examined is reported like
        // a missing folder, as a bad argument.
        if (!std::filesystem::is_directory(*cl.dataDir, ec))
            return eng::Error{"--data-dir: no folder " + *cl.dataDir};
    }
    return o;
}

std::string eventsText(const std::vector<eng::StoredEvent>& events) {
    // An empty list gets a sentence here, whereas eventsJson gives [] so that a program can still
    // parse it.
    if (events.empty()) return "no events recorded\n";
    std::string out;
    for (const auto& e : events) out += utcTime(e.time) + "  " + e.name + "\n";
    return out;
}

std::string eventsJson(const std::vector<eng::StoredEvent>& events) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Pairs that each start with a string become one JSON object, and ordered_json keeps time
    // ahead of name.
    for (const auto& e : events) list.push_back({{"time", utcTime(e.time)}, {"name", e.name}});
    // Names come from configuration files too: never let a stray byte stop the listing.
    return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int runEventsCommand(const CommandLine& cl) {
    auto options = parseEventsOptions(cl);
    if (!options) {
        std::cerr << usageError("events", options.error().message);
        return 2;
    }
    std::optional<eng::Folders> where = folders(cl);
    if (!where) {
        std::cerr << "decider events: no data folder (set HOME or give --data-dir)\n";
        return 1;
    }
    if (options->clear) return clearEvents(*where);
    auto events = eng::EventLog::readFile(where->data / eng::DataStore::kFileName);
    if (!events) {
        std::cerr << "decider events: " << events.error().message << "\n";
        return 1;
    }
    std::cout << (options->json ? eventsJson(*events) + "\n" : eventsText(*events));
    return 0;
}

}  // namespace app
