/*
 * Level, mixing and edge helpers that work in place on sample buffers. Gains are linear inside;
 * decibel arguments pass through dbToGain first. Peak normalising and silence trimming both
 * measure the buffer's own peak, so they adapt to however loud the material was rendered.
 */
#include "tools/audio/synth/mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

// Amplitude decibels: -20 gives 0.1 and -6 gives about 0.5.
float dbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

// dst and src must be different buffers, since growing dst would change src.size() under the loop.
void mixInto(Samples& dst, const Samples& src, std::size_t offset, float gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

// With a loop of 100, an offset of 90 and 30 samples of src, ten land at 90 to 99 and twenty at 0
// to 19. A src longer than the loop overlaps itself.
void mixWrapped(Samples& loop, const Samples& src, std::size_t offset, float gain) {
    const std::size_t length = loop.size();
    // An empty loop would make the modulo below divide by zero.
    if (length == 0) return;
    std::size_t at = offset % length;
    for (float s : src) {
        loop[at] += s * gain;
        if (++at == length) at = 0;
    }
}

PanGains panGains(float pan) {
    // Maps pan to an angle from 0 to a quarter turn; the squares of cosine and sine sum to 1, so
    // power stays constant.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    return {std::cos(angle), std::sin(angle)};
}

float peakOf(const Samples& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float peakOf(const Stereo& stereo) {
    return std::max(peakOf(stereo.left), peakOf(stereo.right));
}

float rmsOf(const Samples& samples) {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void normalizePeak(Samples& samples, float peakDb) {
    const float peak = peakOf(samples);
    if (peak <= 0.0f) return;
    const float gain = dbToGain(peakDb) / peak;
    for (float& s : samples) s *= gain;
}

void normalizePeak(Stereo& stereo, float peakDb) {
    // One gain from the louder side serves both, which preserves the stereo balance.
    const float peak = peakOf(stereo);
    if (peak <= 0.0f) return;
    const float gain = dbToGain(peakDb) / peak;
    for (float& s : stereo.left) s *= gain;
    for (float& s : stereo.right) s *= gain;
}

void fadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t n = samples.size();
    // Each fade is capped at the clip's length. In a clip shorter than both together they overlap
    // and their gains multiply.
    const std::size_t fadeIn = std::min(framesFor(fadeInSeconds), n);
    const std::size_t fadeOut = std::min(framesFor(fadeOutSeconds), n);
    for (std::size_t i = 0; i < fadeIn; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(fadeIn);
        samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * u));
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        // i counts back from the last sample, which ends exactly on zero.
        const double u = static_cast<double>(i) / static_cast<double>(fadeOut);
        samples[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * u));
    }
}

void trimSilence(Samples& samples, float thresholdDb) {
    // At -70 dB the threshold is about 0.0003 of the peak. An all-zero clip gives a threshold of
    // 0, which no sample is below, so it keeps its length.
    const float threshold = peakOf(samples) * dbToGain(thresholdDb);
    std::size_t end = samples.size();
    while (end > 0 && std::fabs(samples[end - 1]) < threshold) --end;
    samples.resize(end);
}

}  // namespace synth
