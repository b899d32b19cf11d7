#include "tools/audio/synth/envelope.h"

#include <cmath>

#include "tools/audio/synth/signal.h"

namespace synth {
namespace {

// Steepness of the decay and release curves: about 98% of the way down at the stage's end
// before the last correction to the exact target.
constexpr double kCurveSteepness = 4.0;
const double kCurveEnd = std::exp(-kCurveSteepness);

}  // namespace

Adsr::Adsr(const AdsrSettings& settings)
    : attackFrames_(framesFor(settings.attack)),
      decayFrames_(framesFor(settings.decay)),
      releaseFrames_(framesFor(settings.release)),
      sustain_(settings.sustain) {}

void Adsr::enter(Stage stage, std::size_t frames, float from, float to) {
    stage_ = stage;
    position_ = 0;
    length_ = frames;
    from_ = from;
    to_ = to;
    curve_ = 1.0;
    curveStep_ = frames > 0 ? std::exp(-kCurveSteepness / static_cast<double>(frames)) : 0.0;
}

void Adsr::gateOn() {
    enter(Stage::Attack, attackFrames_, level_, 1.0f);
}

void Adsr::gateOff() {
    if (stage_ != Stage::Idle) enter(Stage::Release, releaseFrames_, level_, 0.0f);
}

float Adsr::next() {
    // Zero-length stages pass straight through, so the loop settles on the stage in force.
    while (stage_ != Stage::Idle && stage_ != Stage::Sustain && position_ >= length_) {
        level_ = to_;
        if (stage_ == Stage::Attack) {
            enter(Stage::Decay, decayFrames_, 1.0f, sustain_);
        } else if (stage_ == Stage::Decay) {
            stage_ = Stage::Sustain;
        } else {
            stage_ = Stage::Idle;
        }
    }
    switch (stage_) {
        case Stage::Idle:
            level_ = 0.0f;
            return 0.0f;
        case Stage::Sustain:
            level_ = sustain_;
            return level_;
        case Stage::Attack:
            level_ = from_ + (to_ - from_) * static_cast<float>(position_) / static_cast<float>(length_);
            break;
        case Stage::Decay:
        case Stage::Release: {
            const double shape = (curve_ - kCurveEnd) / (1.0 - kCurveEnd);  // 1 -> 0
            level_ = to_ + (from_ - to_) * static_cast<float>(shape);
            curve_ *= curveStep_;
            break;
        }
    }
    ++position_;
    return level_;
}

}  // namespace synth
