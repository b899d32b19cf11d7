#pragma once

namespace synth {

enum class FilterMode { LowPass, HighPass, BandPass };

// Gentle 6 dB/octave smoothing; cheap enough to run on every layer.
class OnePole {
public:
    OnePole(FilterMode mode, float cutoffHz);

    void setCutoff(float hz);
    float process(float x);

private:
    FilterMode mode_;  // BandPass is treated as LowPass: a one-pole has no band
    float coefficient_ = 1.0f;
    float state_ = 0.0f;
};

// Second-order section with the usual audio-cookbook coefficients. The band-pass has 0 dB gain
// at its centre, so a bank of them can shape formants without changing the overall level.
class Biquad {
public:
    Biquad(FilterMode mode, float hz, float q = 0.7071f);

    // Cheap to call per block; callers sweeping a cutoff do it every few dozen samples.
    void set(FilterMode mode, float hz, float q);
    void setFrequency(float hz) { set(mode_, hz, q_); }
    float process(float x);

private:
    FilterMode mode_;
    float q_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

}  // namespace synth
