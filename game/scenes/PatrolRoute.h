// A walk by code around three points (right, left, start, and again), one step a frame, for
// the movers that are driven from their own onTick. Which point it heads for and when a leg
// hands over to the next are kept here; where the mover stands is read and written by its
// owner, so the steps are bit for bit those of a routine walking the same legs.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/math.h"

namespace decider {

class PatrolRoute {
public:
    // When a leg gives way to the next: in the frame that finds the mover at the leg's end
    // (no still frame), or in the frame after it (one still frame at each turning point).
    enum class Turn { SameFrame, NextFrame };

    void start(const std::array<eng::Vec3, 3>& points, Turn turn) {
        points_ = points;
        turn_ = turn;
        leg_ = 0;
        arrived_ = false;
        running_ = true;
    }
    void stop() { running_ = false; }
    bool running() const { return running_; }
    // Where a mover standing at `at` goes this frame, at most `maxStep` on, or nothing when it
    // stays.
    std::optional<eng::Vec3> next(eng::Vec3 at, float maxStep) {
        if (!running_) return std::nullopt;
        if (arrived_) {
            arrived_ = false;
            advance();
        }
        // Three legs that all end where it stands would hand over forever: it stays.
        for (int legs = 0; legs < 3; ++legs) {
            if (!reached(at, points_[leg_])) return stepTowards(at, points_[leg_], maxStep);
            if (turn_ == Turn::NextFrame) {
                arrived_ = true;
                return std::nullopt;
            }
            advance();
        }
        return std::nullopt;
    }

    // A straight step towards `destination`, landing on it when it is at most `maxStep` away.
    static eng::Vec3 stepTowards(eng::Vec3 at, eng::Vec3 destination, float maxStep) {
        const eng::Vec3 d = destination - at;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (distance <= maxStep || distance <= 0) return destination;
        return at + d * (maxStep / distance);
    }

    static bool reached(eng::Vec3 at, eng::Vec3 destination) {
        const float dx = at.x - destination.x, dy = at.y - destination.y, dz = at.z - destination.z;
        return dx * dx + dy * dy + dz * dz < 1e-10f;
    }

private:
    void advance() { leg_ = (leg_ + 1) % points_.size(); }

    std::array<eng::Vec3, 3> points_{};
    std::size_t leg_ = 0;
    Turn turn_ = Turn::SameFrame;
    bool arrived_ = false;
    bool running_ = false;
};

}  // namespace decider
