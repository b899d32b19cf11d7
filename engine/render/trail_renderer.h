// A fading ribbon behind a moving object. After every tick the renderer records the object's
// world position (when it moved at least minVertexDistance); points older than `time`
// seconds of scaled time drop off, so a resting object's trail shrinks away and a paused game
// (time scale 0) freezes it. Width and colour run from the start values at the object to the
// end values at a point `time` seconds old.
#pragma once

#include <deque>
#include <vector>

#include "engine/render/renderable.h"

namespace eng {

class TrailRenderer : public Renderable {
public:
    struct Point {
        Vec2 position;
        double time = 0;  // scaled game time when recorded
    };

    float time() const { return time_; }
    void setTime(float seconds) { time_ = seconds; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void setColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    float minVertexDistance() const { return minVertexDistance_; }
    void setMinVertexDistance(float distance) { minVertexDistance_ = distance; }
    // While off, no new points are added; the existing ones still age away.
    bool emitting() const { return emitting_; }
    void setEmitting(bool on) { emitting_ = on; }

    // Erases the trail (a relaunched ball starts without one).
    void clear() {
        points_.clear();
        hasLast_ = false;
    }

    // Oldest first; the object's current position is the head and is not stored.
    const std::deque<Point>& points() const { return points_; }
    // World length from the oldest point to the object.
    float length() const;
    // Colour and width at an age in seconds.
    Color colorAt(double age) const;
    float widthAt(double age) const;

    // The renderer calls this after each tick with the clock's scaled time.
    void record(double now);

    void draw(DrawContext& context) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    float fraction(double age) const;

    float time_ = 0.5f;
    float startWidth_ = 0.2f;
    float endWidth_ = 0;
    Color startColor_{1, 1, 1, 1};
    Color endColor_{1, 1, 1, 0};
    float minVertexDistance_ = 0.02f;
    bool emitting_ = true;
    double now_ = 0;
    std::deque<Point> points_;
    struct Sample {
        Vec2 screen;
        double age;
    };
    std::vector<Sample> samples_;  // kept from frame to frame: drawing allocates nothing
    Vec2 last_;
    bool hasLast_ = false;
};

}  // namespace eng
