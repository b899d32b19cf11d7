// What a fade tween drives: a component with an opacity (canvas groups, sprites, texts).
#pragma once

namespace eng {

class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    // 0 transparent .. 1 opaque.
    virtual float alpha() const = 0;
    virtual void setAlpha(float alpha) = 0;
};

}  // namespace eng
