#pragma once

#include <cstddef>
#include <vector>

#include "tools/audio/synth/signal.h"

namespace synth {

// A stereo effect fed one frame at a time; it returns only the wet signal.
class StereoEffect {
public:
    virtual ~StereoEffect() = default;
    virtual void process(float inLeft, float inRight, float& outLeft, float& outRight) = 0;
};

// A small hall: parallel damped combs into series all-passes, each side tuned a little apart
// so the tail is wide.
class Reverb : public StereoEffect {
public:
    // roomSize in [0, 1): comb feedback; damping in [0, 1]: how fast highs die in the tail.
    Reverb(float roomSize, float damping);
    void process(float inLeft, float inRight, float& outLeft, float& outRight) override;

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t at = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t at = 0;
    };
    float comb(Comb& c, float x) const;
    static float allPass(AllPass& a, float x);

    float feedback_;
    float damping_;
    std::vector<Comb> combs_[2];
    std::vector<AllPass> allPasses_[2];
};

// A tempo echo: the right side waits one and a half times the left's delay, and each repeat is a
// little darker than the one before.
class Echo : public StereoEffect {
public:
    Echo(double delaySeconds, float feedback, float toneHz);
    void process(float inLeft, float inRight, float& outLeft, float& outRight) override;

private:
    std::vector<float> left_;
    std::vector<float> right_;
    std::size_t leftAt_ = 0;
    std::size_t rightAt_ = 0;
    float feedback_;
    float tone_;
    float leftState_ = 0.0f;
    float rightState_ = 0.0f;
};

// Runs the effect over the loop twice and keeps the second pass, so the tail of the loop's end
// is already ringing at its start: the wet signal is as seamless as the dry one.
Stereo processLooped(const Stereo& loop, StereoEffect& effect);

}  // namespace synth
