/*
 * Provides a one-pole and a two-pole filter, both run one sample at a time. Setting a cutoff only
 * recomputes coefficients and leaves the stored state alone, so a sweep can go on mid-signal
 * without restarting the filter.
 */
#include "tools/audio/synth/filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/audio/synth/signal.h"

namespace synth {
namespace {

// Keeps coefficients finite and stable whatever a sweep asks for.
float clampHz(float hz) {
    // The upper limit stays below half the sample rate: 19845 Hz at 44.1 kHz.
    return std::clamp(hz, 10.0f, 0.45f * kSampleRate);
}

}  // namespace

OnePole::OnePole(FilterMode mode, float cutoffHz) : mode_(mode) {
    setCutoff(cutoffHz);
}

void OnePole::setCutoff(float hz) {
    coefficient_ = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * clampHz(hz) / kSampleRate);
}

float OnePole::process(float x) {
    state_ += coefficient_ * (x - state_);
    // The high-pass is whatever the low-pass leaves behind.
    return mode_ == FilterMode::HighPass ? x - state_ : state_;
}

Biquad::Biquad(FilterMode mode, float hz, float q) : mode_(mode), q_(q) {
    set(mode, hz, q);
}

void Biquad::set(FilterMode mode, float hz, float q) {
    mode_ = mode;
    // The floor keeps the division for alpha below away from zero.
    q_ = std::max(q, 0.05f);
    const double w0 = 2.0 * std::numbers::pi * clampHz(hz) / kSampleRate;
    const double cosW = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q_);
    const double a0 = 1.0 + alpha;
    double b0 = 0, b1 = 0, b2 = 0;
    switch (mode) {
        case FilterMode::LowPass:
            b1 = 1.0 - cosW;
            b0 = b2 = b1 / 2.0;
            break;
        case FilterMode::HighPass:
            b1 = -(1.0 + cosW);
            b0 = b2 = -b1 / 2.0;
            break;
        case FilterMode::BandPass:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    // Dividing everything by a0 here spares process a division per sample.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cosW / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Biquad::process(float x) {
    // Transposed direct form II: two state values, well behaved when coefficients change.
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
}

}  // namespace synth
