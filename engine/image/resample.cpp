#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/image/image.h"

namespace eng {
namespace {

// Premultiplied, 0..1: averaging premultiplied values is what keeps transparent neighbours from
// darkening an edge.
using Premul = std::array<float, 4>;

struct Tap {
    int index;
    float weight;
};

// For each target position along one axis, the source positions it reads and their weights
// (summing to 1): position i's are taps[start[i]] up to taps[start[i + 1]]. Two buffers for
// the whole axis, not one per position.
struct AxisTaps {
    std::vector<Tap> taps;
    std::vector<std::size_t> start;

    std::span<const Tap> at(int i) const {
        const auto k = static_cast<std::size_t>(i);
        return std::span<const Tap>(taps).subspan(start[k], start[k + 1] - start[k]);
    }
};

AxisTaps axisTaps(int sourceLength, int targetLength) {
    AxisTaps axis;
    const double scale = static_cast<double>(sourceLength) / targetLength;
    axis.start.reserve(static_cast<std::size_t>(targetLength) + 1);
    axis.taps.reserve(static_cast<std::size_t>(targetLength) *
                      (static_cast<std::size_t>(std::ceil(scale)) + 2));
    for (int i = 0; i < targetLength; ++i) {
        axis.start.push_back(axis.taps.size());
        if (targetLength < sourceLength) {
            // Box over the covered span [lo, hi): each source pixel weighs by its overlap.
            const double lo = i * scale;
            const double hi = (i + 1) * scale;
            for (int j = static_cast<int>(std::floor(lo));
                 j < static_cast<int>(std::ceil(hi)) && j < sourceLength; ++j) {
                const double overlap = std::min(hi, j + 1.0) - std::max(lo, static_cast<double>(j));
                if (overlap > 0.0) axis.taps.push_back({j, static_cast<float>(overlap / scale)});
            }
        } else {
            // Bilinear between pixel centres; equal lengths reduce to a copy.
            const double position = (i + 0.5) * scale - 0.5;
            const int j0 = static_cast<int>(std::floor(position));
            const auto fraction = static_cast<float>(position - j0);
            const int first = std::clamp(j0, 0, sourceLength - 1);
            const int second = std::clamp(j0 + 1, 0, sourceLength - 1);
            axis.taps.push_back({first, 1.0f - fraction});
            if (fraction > 0.0f) axis.taps.push_back({second, fraction});
        }
    }
    axis.start.push_back(axis.taps.size());
    return axis;
}

Premul premultiply(Rgba p) {
    const float a = p.a / 255.0f;
    return {p.r / 255.0f * a, p.g / 255.0f * a, p.b / 255.0f * a, a};
}

std::uint8_t toByte(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

Rgba unpremultiply(const Premul& p) {
    const std::uint8_t a = toByte(p[3]);
    if (a == 0) return kTransparent;
    return {toByte(p[0] / p[3]), toByte(p[1] / p[3]), toByte(p[2] / p[3]), a};
}

}  // namespace

Image resize(const Image& source, int width, int height) {
    if (source.empty() || width < 1 || height < 1)
        throw std::invalid_argument("resize: empty source or size");
    const auto columns = axisTaps(source.width(), width);
    const auto rows = axisTaps(source.height(), height);

    // Horizontal pass into a width x source-height buffer, then vertical.
    // Each source row is premultiplied once, not once per tap that reads it.
    std::vector<Premul> across(static_cast<std::size_t>(width) * static_cast<std::size_t>(source.height()));
    std::vector<Premul> row(static_cast<std::size_t>(source.width()));
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            row[static_cast<std::size_t>(x)] = premultiply(source.at(x, y));
        for (int x = 0; x < width; ++x) {
            Premul sum{};
            for (const Tap& tap : columns.at(x)) {
                const Premul& p = row[static_cast<std::size_t>(tap.index)];
                for (int c = 0; c < 4; ++c) sum[c] += p[c] * tap.weight;
            }
            across[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = sum;
        }
    }
    Image result(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Premul sum{};
            for (const Tap& tap : rows.at(y)) {
                const Premul& p =
                    across[static_cast<std::size_t>(tap.index) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)];
                for (int c = 0; c < 4; ++c) sum[c] += p[c] * tap.weight;
            }
            result.at(x, y) = unpremultiply(sum);
        }
    }
    return result;
}

Image stretchedSquare(const Image& source) {
    if (source.empty()) return Image();
    const int side = std::max(source.width(), source.height());
    Image result(side, side);
    for (int y = 0; y < side; ++y) {
        // Integer division is the exact floor of y / side * height, with no rounding drift.
        const auto sy = static_cast<int>(static_cast<std::int64_t>(y) * source.height() / side);
        for (int x = 0; x < side; ++x) {
            const auto sx = static_cast<int>(static_cast<std::int64_t>(x) * source.width() / side);
            result.at(x, y) = source.at(sx, sy);
        }
    }
    return result;
}

}  // namespace eng
