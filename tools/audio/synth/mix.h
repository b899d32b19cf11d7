#pragma once

#include <cstddef>

#include "tools/audio/synth/signal.h"

namespace synth {

float dbToGain(float db);

// Adds src * gain into dst starting at offset; dst grows to fit.
void mixInto(Samples& dst, const Samples& src, std::size_t offset, float gain = 1.0f);

// Adds src * gain into a loop of fixed length; whatever runs past the end continues from the
// start, which is what makes a rendered loop seamless.
void mixWrapped(Samples& loop, const Samples& src, std::size_t offset, float gain = 1.0f);

struct PanGains {
    float left;
    float right;
};
// Constant power: pan -1 is hard left, 0 centre (each side -3 dB), +1 hard right.
PanGains panGains(float pan);

float peakOf(const Samples& samples);
float peakOf(const Stereo& stereo);
float rmsOf(const Samples& samples);

// Scales so the largest magnitude is exactly peakDb below full scale. Silence stays silence.
void normalizePeak(Samples& samples, float peakDb);
void normalizePeak(Stereo& stereo, float peakDb);

// Raised-cosine fades at the clip's edges, so a one-shot starts and ends on zero.
void fadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds);

// Drops the trailing stretch quieter than thresholdDb below the clip's own peak.
void trimSilence(Samples& samples, float thresholdDb);

}  // namespace synth
