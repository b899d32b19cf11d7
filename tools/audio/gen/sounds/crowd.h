#pragma once

#include <cstdint>

#include "tools/audio/synth/signal.h"

namespace audiogen {

// Formant centres (Hz) of the vowel a crowd is shouting.
struct Vowel {
    float f1;
    float f2;
    float f3;
};
inline constexpr Vowel kVowelAh{780.0f, 1250.0f, 2600.0f};
inline constexpr Vowel kVowelEh{560.0f, 1750.0f, 2550.0f};
inline constexpr Vowel kVowelOh{470.0f, 840.0f, 2450.0f};

// A crowd reacting as one: many shouting voices and a noise roar under one swell
// (rise, hold, fall back to a murmur), with scattered claps on top.
struct CrowdSettings {
    double seconds = 4.0;
    double riseSeconds = 0.35;
    double holdSeconds = 1.2;
    double fallSeconds = 2.0;  // from the peak to the murmur level
    float murmurLevel = 0.15f;
    int voices = 28;
    float lowHz = 150.0f;  // voice pitch range
    float highHz = 430.0f;
    Vowel vowel = kVowelAh;
    float glideSemitones = 3.0f;  // how far voices bend on the swell: up for joy, down for a groan
    float roarLevel = 0.55f;
    float clapsPerSecond = 0.0f;  // at the swell's peak
};

synth::Samples renderCrowd(const CrowdSettings& settings, std::uint64_t seed);

}  // namespace audiogen
