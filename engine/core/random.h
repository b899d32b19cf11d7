// The seeded random engine: xoshiro256** seeded through splitmix64, with our own range
// reductions so the same seed gives the same numbers with every compiler and standard library
// (std::uniform_*_distribution does not promise that).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5EEDull) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    std::uint64_t next();
    // Uniform in [lo, hi); returns lo when the range is empty.
    std::int64_t range(std::int64_t lo, std::int64_t hi);
    int range(int lo, int hi) { return static_cast<int>(range(std::int64_t{lo}, std::int64_t{hi})); }
    // Uniform in [lo, hi], both ends included.
    std::int64_t rangeInclusive(std::int64_t lo, std::int64_t hi);
    // Uniform in [lo, hi] with both ends reachable (a grid of 2^53 + 1 points).
    double real(double lo, double hi);
    float real(float lo, float hi) { return static_cast<float>(real(double{lo}, double{hi})); }
    // Uniform in [0, 1).
    double unit();
    bool chance(double probability) { return unit() < probability; }

    // Fisher-Yates, uniform over all orders.
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            auto j = static_cast<std::size_t>(below(i));
            std::swap(items[i - 1], items[j]);
        }
    }

    // A fresh seed from the operating system's entropy, for runs without --seed.
    static std::uint64_t freshSeed();

private:
    // Uniform in [0, n), n > 0, without modulo bias (Lemire's method).
    std::uint64_t below(std::uint64_t n);

    std::uint64_t seed_ = 0;
    std::uint64_t s_[4] = {};
};

}  // namespace eng
