#pragma once

namespace synth {

enum class Waveform { Sine, Square, Saw, Triangle };

// A phase-accumulating oscillator. Square and saw are band-limited with PolyBLEP so high notes
// do not alias into audible whistles. Every waveform starts at (or, for square, near) its zero
// crossing so a note begins without a step.
class Oscillator {
public:
    explicit Oscillator(Waveform waveform, double startPhase = 0.0);

    // Hz; may change every sample (vibrato, pitch sweeps).
    void setFrequency(double hz);
    float next();

private:
    Waveform waveform_;
    double phase_;  // cycles, [0, 1)
    double increment_ = 0.0;
};

}  // namespace synth
