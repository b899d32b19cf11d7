// Small helpers the scenes and the reminder planner share.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/random.h"

namespace decider {

struct SUtil {
    // Uniform in-place shuffle: for each i below n - 1, swap element i with one picked
    // uniformly among i .. n - 1. Lists of 0 or 1 elements are left as they are. Draws from
    // `random` (the match's stream in scenes).
    template <class List>
    static void Shuffle(List& list, eng::Random& random) {
        const auto n = static_cast<std::int64_t>(list.size());
        for (std::int64_t i = 0; i < n - 1; ++i) {
            const std::int64_t j = random.rangeInclusive(i, n - 1);
            using std::swap;
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }
};

}  // namespace decider
