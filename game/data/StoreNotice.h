// What the user is told, once per run, about the store the app opened at start: that damaged
// settings were repaired or reset, or that nothing will be kept this run.
#pragma once

#include <optional>
#include <string>

namespace eng {
class DataStore;
}

namespace decider {

// The toast's text; nullopt when the store opened as it was. No store at all (a read-only
// folder, a file locked elsewhere, a failing disk) means settings will not be kept.
std::optional<std::string> StoreNoticeText(const eng::DataStore* store);

}  // namespace decider
