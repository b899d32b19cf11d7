/*
 * Produces repeatable random numbers from one 64-bit state. Each draw advances it once, whatever
 * type is returned, so adding or removing a call changes the values after it.
 */
#include "tools/audio/synth/random.h"

namespace synth {

// The low bit is forced on because the generator needs an odd increment to reach its full period.
Random::Random(std::uint64_t seed, std::uint64_t stream) : state_(0), increment_((stream << 1u) | 1u) {
    nextU32();
    state_ += seed;
    nextU32();
}

std::uint32_t Random::nextU32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when the rotation is 0, into a shift by 0.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

float Random::nextFloat() {
    // Only 24 bits are kept, which a float holds exactly, so the result cannot round up to 1.0.
    return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f);
}

float Random::nextSigned() {
    return nextFloat() * 2.0f - 1.0f;
}

float Random::range(float lo, float hi) {
    return lo + (hi - lo) * nextFloat();
}

int Random::rangeInt(int lo, int hiInclusive) {
    // Requires lo <= hiInclusive; a span of 0 would make the modulo undefined.
    const auto span = static_cast<std::uint32_t>(hiInclusive - lo + 1);
    return lo + static_cast<int>(nextU32() % span);
}

std::uint64_t deriveSeed(std::uint64_t seed, std::uint64_t salt) {
    // The + 1 lets salt 0 alter the seed as well.
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (salt + 1);
    z = (z ^ (z >> 30u)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27u)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31u);
}

}  // namespace synth
