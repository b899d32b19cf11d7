/*
 * Turns one seed into a repeatable stream of 64-bit numbers and maps it onto integer ranges and
 * doubles. reseed fills the state that next advances. The bounded draws go through below, which
 * may take more than one number from the stream.
 */
#include "engine/core/random.h"

#include <random>

namespace eng {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

__extension__ typedef unsigned __int128 U128;

constexpr std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

// splitmix64 is one-to-one and x differs at each of the four steps, so at most one word is zero.
// An all-zero state would make next return 0 forever.
void Random::reseed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    for (auto& s : s_) s = splitmix64(x);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

// The high half of next() * n is the result. threshold is 2^64 mod n, 4 for n = 6; redrawing while
// the low half is under it gives each result equally many draws.
std::uint64_t Random::below(std::uint64_t n) {
    U128 m = static_cast<U128>(next()) * n;
    auto low = static_cast<std::uint64_t>(m);
    if (low < n) {
        const std::uint64_t threshold = (0 - n) % n;
        while (low < threshold) {
            m = static_cast<U128>(next()) * n;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<std::uint64_t>(m >> 64);
}

std::int64_t Random::range(std::int64_t lo, std::int64_t hi) {
    if (hi <= lo) return lo;
    // Unsigned arithmetic holds spans too wide for int64. For lo = -2, hi = 3 the span is 5 and
    // the results run from -2 to 2.
    const auto span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + below(span));
}

std::int64_t Random::rangeInclusive(std::int64_t lo, std::int64_t hi) {
    if (hi <= lo) return lo;
    const auto span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
    // Over the full 64-bit range span + 1 would wrap to 0, so next() serves directly.
    const std::uint64_t offset = span == ~0ull ? next() : below(span + 1);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + offset);
}

double Random::real(double lo, double hi) {
    constexpr std::uint64_t kSteps = 1ull << 53;
    const double t = static_cast<double>(below(kSteps + 1)) / static_cast<double>(kSteps);
    if (t >= 1.0) return hi;  // exact upper end, not lo + (hi - lo) which may round short
    return lo + (hi - lo) * t;
}

double Random::unit() {
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

std::uint64_t Random::freshSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace eng
