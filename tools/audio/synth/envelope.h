#pragma once

#include <cstddef>

namespace synth {

// Times in seconds; sustain is a level in [0, 1].
struct AdsrSettings {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.2f;
};

// Linear attack; decay and release follow an exponential-looking curve that still lands exactly
// on its target when the stage time is up, so a voice's tail ends at true zero.
class Adsr {
public:
    explicit Adsr(const AdsrSettings& settings);

    void gateOn();   // attack from the current level (a retrigger does not jump)
    void gateOff();  // release from the current level
    float next();    // the level for this sample, then advance one sample
    float level() const { return level_; }
    bool isIdle() const { return stage_ == Stage::Idle; }

    // Samples from gate-off to silence: what a renderer must leave after a note.
    std::size_t releaseFrames() const { return releaseFrames_; }

private:
    enum class Stage { Idle, Attack, Decay, Sustain, Release };

    void enter(Stage stage, std::size_t frames, float from, float to);

    std::size_t attackFrames_;
    std::size_t decayFrames_;
    std::size_t releaseFrames_;
    float sustain_;

    Stage stage_ = Stage::Idle;
    std::size_t position_ = 0;
    std::size_t length_ = 0;
    float from_ = 0.0f;
    float to_ = 0.0f;
    double curve_ = 1.0;  // exp(-k * position / length), stepped by a multiply
    double curveStep_ = 1.0;
    float level_ = 0.0f;
};

}  // namespace synth
