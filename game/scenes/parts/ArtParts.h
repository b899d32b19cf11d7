// The art a scene template draws with: the engine's renderables with their settings as plain
// fields, applied when the part is created, plus the goal net of our own. A field may
// share its name with the engine's getter (radius, color): code reads the live value through
// the engine class, the field only seeds it.
#pragma once

#include <string>

#include "engine/render/render.h"
#include "engine/resources/resource_ref.h"

namespace decider {

class ShapeArt : public eng::ShapeRenderer {
public:
    eng::Shape shape = eng::Shape::Circle;
    float radius = 0.5f;     // Circle, Ring (outer edge)
    float thickness = 0.1f;  // Ring, inwards
    eng::Vec2 size{1, 1};    // RoundedRect
    float cornerRadius = 0.1f;
    eng::Vec2 from, to{1, 0};  // Line, local points
    float width = 0.1f;        // Line
    bool roundCaps = true;
    eng::Color color{1, 1, 1, 1};
    int order = 0;  // sorting order

protected:
    void onCreate() override;
};

class SpriteArt : public eng::SpriteRenderer {
public:
    eng::ResourceRef<eng::Sprite> sprite;  // none: set by code (participant icons)
    eng::Color color{1, 1, 1, 1};
    int order = 0;

protected:
    void onCreate() override;
};

class TextArt : public eng::WorldText {
public:
    std::string text;
    bool bold = false;
    int fontSize = 48;  // points, rasterised at pixelsPerUnit
    eng::TextAlign align = eng::TextAlign::Center;
    float pixelsPerUnit = 100;
    eng::Color color{1, 1, 1, 1};
    int order = 0;

protected:
    void onCreate() override;
};

class TrailArt : public eng::TrailRenderer {
public:
    float time = 0.5f;  // seconds of scaled time a point lasts
    float startWidth = 0.2f, endWidth = 0;
    eng::Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    float minVertexDistance = 0.02f;
    int order = 0;

protected:
    void onCreate() override;
};

class CameraArt : public eng::Camera {
public:
    float orthographicSize = kDefaultOrthographicSize;
    eng::Color background{0, 0, 0, 1};

protected:
    void onCreate() override;
};

// An arc of a ring, counter-clockwise from `fromDegrees` to `toDegrees` about the object,
// whose outer edge is at `radius`, with round caps unless told otherwise.
class ArcArt : public eng::ArcRenderer {
public:
    float radius = 1;
    float thickness = 0.1f;
    float fromDegrees = 0, toDegrees = 360;
    bool roundCaps = true;
    eng::Color color{1, 1, 1, 1};
    int order = 0;

protected:
    void onCreate() override;
};

// Light falling off from the middle: `inner` out to `innerRadius`, blending to `outer` at
// `radius`. A spotlight with a transparent outer colour, a vignette with a transparent inner.
class GlowArt : public eng::GlowRenderer {
public:
    float radius = 1;
    float innerRadius = 0;
    eng::Color inner{1, 1, 1, 1}, outer{1, 1, 1, 0};
    bool fillOutside = false;  // `outer` on beyond `radius` to the screen's edges
    int order = 0;

protected:
    void onCreate() override;
};

// A goal net: a grid of thin lines filling a rectangle of `size` centred on the object.
class NetArt : public eng::Renderable {
public:
    eng::Vec2 size{2, 1};
    float spacing = 0.2f;
    float lineWidth = 0.03f;
    eng::Color color{1, 1, 1, 0.5f};
    int order = 0;

    void draw(eng::DrawContext& context) override;
    std::optional<std::uint64_t> pictureKey() const override;

protected:
    void onCreate() override { setSortingOrder(order); }
};

}  // namespace decider
