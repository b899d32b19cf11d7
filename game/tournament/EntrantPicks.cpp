/*
 * Keeps the picked names in the order they were added, with no two equal once trimmed and
 * case-folded. Toggle is built on Contains, Remove and Add, while Problem checks the lower limit
 * separately, so picks may stay too few while the user is still choosing.
 */
#include "game/tournament/EntrantPicks.h"

#include <algorithm>
#include <cctype>

#include "game/tournament/TournamentSettings.h"

namespace decider {
namespace {

std::string trimmed(const std::string& s) {
    // Takes an unsigned char because isspace is undefined for negative values, which bytes of
    // UTF-8 text can be.
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(s.begin(), s.end(), space);
    // The backward search stops at begin, so an all-blank name gives an empty string instead of a
    // reversed range.
    auto end = std::find_if_not(s.rbegin(), std::string::const_reverse_iterator(begin), space).base();
    return std::string(begin, end);
}

// Folds case byte by byte, so multi-byte UTF-8 letters that differ in case do not match in the
// default C locale.
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool EntrantPicks::Contains(const std::string& name) const {
    const std::string n = trimmed(name);
    return std::any_of(names.begin(), names.end(), [&](const std::string& p) { return sameName(p, n); });
}

std::optional<std::string> EntrantPicks::Add(const std::string& name) {
    const std::string n = trimmed(name);
    if (n.empty()) return "Type a name first";
    // Tested before the limit, so a repeated name is reported as such even when the tournament is
    // full.
    if (Contains(n)) return n + " is already in the tournament";
    if (static_cast<int>(names.size()) >= kTournamentMaxEntrants)
        return "A tournament takes at most " + std::to_string(kTournamentMaxEntrants) + " entrants";
    names.push_back(n);
    return std::nullopt;
}

std::optional<std::string> EntrantPicks::Toggle(const std::string& name) {
    if (Contains(name)) {
        Remove(name);
        return std::nullopt;
    }
    return Add(name);
}

void EntrantPicks::Remove(const std::string& name) {
    const std::string n = trimmed(name);
    std::erase_if(names, [&](const std::string& p) { return sameName(p, n); });
}

std::optional<std::string> EntrantPicks::Problem() const {
    const int n = static_cast<int>(names.size());
    if (n >= kTournamentMinEntrants) return std::nullopt;
    return "Pick at least " + std::to_string(kTournamentMinEntrants) + " entrants (" + std::to_string(n) +
           " so far)";
}

}  // namespace decider
