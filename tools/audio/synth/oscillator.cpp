#include "tools/audio/synth/oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/audio/synth/signal.h"

namespace synth {
namespace {

// Residual of a unit step smoothed over one sample either side of the discontinuity.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double wrap(double phase) {
    return phase - std::floor(phase);
}

// The hot path: increments are below one cycle per sample, so one subtraction wraps.
double wrapOnce(double phase) {
    return phase >= 1.0 ? phase - 1.0 : phase;
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, double startPhase)
    : waveform_(waveform), phase_(wrap(startPhase)) {}

void Oscillator::setFrequency(double hz) {
    // Capped below Nyquist, which also keeps the single-subtraction wrap valid.
    increment_ = std::min(std::fabs(hz) / kSampleRate, 0.49);
}

float Oscillator::next() {
    const double dt = increment_ > 0.0 ? increment_ : 1e-9;
    double out = 0.0;
    switch (waveform_) {
        case Waveform::Sine:
            out = std::sin(2.0 * std::numbers::pi * phase_);
            break;
        case Waveform::Saw: {
            // Shifted half a cycle so phase 0 sits on the ramp's zero crossing.
            const double p = wrapOnce(phase_ + 0.5);
            out = 2.0 * p - 1.0 - polyBlep(p, dt);
            break;
        }
        case Waveform::Square:
            out = (phase_ < 0.5 ? 1.0 : -1.0) + polyBlep(phase_, dt) - polyBlep(wrapOnce(phase_ + 0.5), dt);
            break;
        case Waveform::Triangle: {
            const double p = wrapOnce(phase_ + 0.25);
            out = 1.0 - 4.0 * std::fabs(p - 0.5);
            break;
        }
    }
    phase_ = wrapOnce(phase_ + increment_);
    return static_cast<float>(out);
}

}  // namespace synth
