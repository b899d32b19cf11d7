// The entrants a user picks for a tournament, one at a time: from a catalogue's grid (a tap
// picks or unpicks) or typed. Names are kept as given, trimmed; two that differ only in case
// are the same entrant. Every refusal is one line for the user, and leaves the picks as they were.
//
//   EntrantPicks picks;
//   if (auto why = picks.Add("Brazil")) toast(*why);
//   picks.Toggle("brazil");             // unpicked
//   if (auto why = picks.Problem()) ... // fewer than 4
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace decider {

class EntrantPicks {
public:
    // Adds a name; why not when it is empty, already picked or the tournament is full.
    std::optional<std::string> Add(const std::string& name);
    // Unpicks a picked name, else adds it as Add does.
    std::optional<std::string> Toggle(const std::string& name);
    void Remove(const std::string& name);
    void Clear() { names.clear(); }
    bool Contains(const std::string& name) const;
    const std::vector<std::string>& Names() const { return names; }
    // Why these picks cannot start a tournament yet (too few); nothing when they can.
    std::optional<std::string> Problem() const;

private:
    std::vector<std::string> names;
};

}  // namespace decider
