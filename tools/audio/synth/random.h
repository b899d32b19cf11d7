#pragma once

#include <cstdint>

namespace synth {

// PCG32: small, fast and bit-identical on every platform, so a seed always gives the same clip.
class Random {
public:
    explicit Random(std::uint64_t seed, std::uint64_t stream = 0x14057b7ef767814fULL);

    std::uint32_t nextU32();
    float nextFloat();   // [0, 1)
    float nextSigned();  // [-1, 1)
    float range(float lo, float hi);
    int rangeInt(int lo, int hiInclusive);

private:
    std::uint64_t state_;
    std::uint64_t increment_;
};

// Splitmix64 of (seed, salt): independent child seeds for voices, notes and layers.
std::uint64_t deriveSeed(std::uint64_t seed, std::uint64_t salt);

}  // namespace synth
