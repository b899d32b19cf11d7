/*
 * Implements two delay-based stereo effects and a helper that renders one over a seamless loop.
 * Both effects keep their past output in circular buffers and advance by one frame per process
 * call, so frames must be fed in order and an instance carries its tail from one call to the next.
 * Each buffer is read before it is overwritten, which makes its length the delay in samples.
 */
#include "tools/audio/synth/effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace synth {
namespace {

// Mutually prime delay lengths (samples at 44.1 kHz) so the combs' echoes do not line up.
constexpr std::array<std::size_t, 8> kCombLengths = {1103, 1181, 1277, 1361, 1423, 1493, 1559, 1613};
constexpr std::array<std::size_t, 4> kAllPassLengths = {557, 443, 337, 227};
// Extra samples on each right-hand delay: the first comb is 1103 long on the left and 1132 on the
// right.
constexpr std::size_t kStereoSpread = 29;
constexpr float kAllPassFeedback = 0.5f;
constexpr float kInputGain = 0.015f;

}  // namespace

// Maps roomSize to a feedback from 0.7 up to just under 0.98, so 0.5 gives 0.84. Staying below 1
// is what makes the tail die away.
Reverb::Reverb(float roomSize, float damping) : feedback_(0.7f + 0.28f * roomSize), damping_(damping) {
    for (int side = 0; side < 2; ++side) {
        const std::size_t spread = side == 0 ? 0 : kStereoSpread;
        for (std::size_t length : kCombLengths)
            combs_[side].push_back({std::vector<float>(length + spread, 0.0f)});
        for (std::size_t length : kAllPassLengths)
            allPasses_[side].push_back({std::vector<float>(length + spread, 0.0f)});
    }
}

float Reverb::comb(Comb& c, float x) const {
    const float out = c.buffer[c.at];
    // A low-pass inside the feedback path, so highs fade a bit more on each trip. Damping 0 passes
    // the echo back unchanged; damping 1 holds store at its initial zero, leaving a single echo.
    c.store = out * (1.0f - damping_) + c.store * damping_;
    c.buffer[c.at] = x + c.store * feedback_;
    if (++c.at == c.buffer.size()) c.at = 0;
    return out;
}

// An impulse of 1 leaves at once as -1, then returns after each buffer length as 1, 0.5, 0.25 and
// so on, thickening the combs' echoes.
float Reverb::allPass(AllPass& a, float x) {
    const float delayed = a.buffer[a.at];
    const float out = delayed - x;
    a.buffer[a.at] = x + delayed * kAllPassFeedback;
    if (++a.at == a.buffer.size()) a.at = 0;
    return out;
}

void Reverb::process(float inLeft, float inRight, float& outLeft, float& outRight) {
    // Both inputs are folded to mono, so the position of a source is lost and the width comes from
    // the differing delays alone.
    const float input = (inLeft + inRight) * kInputGain;
    float out[2] = {0.0f, 0.0f};
    for (int side = 0; side < 2; ++side) {
        for (Comb& c : combs_[side]) out[side] += comb(c, input);
        for (AllPass& a : allPasses_[side]) out[side] = allPass(a, out[side]);
    }
    outLeft = out[0];
    outRight = out[1];
}

// At least one sample per buffer keeps the first read valid even for a zero delay.
Echo::Echo(double delaySeconds, float feedback, float toneHz)
    : left_(std::max<std::size_t>(1, framesFor(delaySeconds)), 0.0f),
      right_(std::max<std::size_t>(1, framesFor(delaySeconds * 1.5)), 0.0f),
      feedback_(feedback),
      tone_(1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * toneHz / kSampleRate)) {}

void Echo::process(float inLeft, float inRight, float& outLeft, float& outRight) {
    const float delayedLeft = left_[leftAt_];
    const float delayedRight = right_[rightAt_];
    leftState_ += tone_ * (delayedLeft - leftState_);
    rightState_ += tone_ * (delayedRight - rightState_);
    // The darkened signal is what goes back in, so each repeat passes through the low-pass once
    // more.
    left_[leftAt_] = inLeft + leftState_ * feedback_;
    right_[rightAt_] = inRight + rightState_ * feedback_;
    if (++leftAt_ == left_.size()) leftAt_ = 0;
    if (++rightAt_ == right_.size()) rightAt_ = 0;
    outLeft = leftState_;
    outRight = rightState_;
}

// The first pass only warms up the effect's state. It covers one lap, so a tail longer than the
// loop is carried over only in part. Both sides of the loop must have the same length.
Stereo processLooped(const Stereo& loop, StereoEffect& effect) {
    const std::size_t n = loop.left.size();
    Stereo wet{Samples(n, 0.0f), Samples(n, 0.0f)};
    float left = 0.0f;
    float right = 0.0f;
    for (std::size_t i = 0; i < n; ++i) effect.process(loop.left[i], loop.right[i], left, right);
    for (std::size_t i = 0; i < n; ++i) {
        effect.process(loop.left[i], loop.right[i], left, right);
        wet.left[i] = left;
        wet.right[i] = right;
    }
    return wet;
}

}  // namespace synth
