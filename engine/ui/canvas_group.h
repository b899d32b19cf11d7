// CanvasGroup: opacity and input for a whole subtree. Alphas of nested groups multiply;
// interactable and blocksRaycasts hold only while every group above (up to one that ignores
// its parents) allows them. A group at alpha 0 still catches the pointer unless
// blocksRaycasts is off, so "hidden" UI is alpha 0 with blocksRaycasts off. Subtrees drawn
// at alpha 0 are skipped whole. A disabled group counts as none.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/alpha_target.h"
#include "engine/ui/ui_registry.h"

namespace eng::ui {

class CanvasGroup : public Component, public AlphaTarget {
public:
    const char* typeName() const override { return "CanvasGroup"; }

    // 0..1 (clamped).
    float alpha() const override { return alpha_; }
    void setAlpha(float alpha) override;
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on);

    // What the groups on `object` and above it add up to.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect effectAt(const Object& object);
    // Folds this object's groups into what its parent passed down.
    static Effect combine(const Object& object, Effect fromParent);

protected:
    void onEnable() override { noteLookChange(); }
    void onDisable() override { noteLookChange(); }

private:
    friend void registerUiComponents(ComponentRegistry&);
    // Tells the selectables below that what they allow may have changed.
    void noteLookChange() const;
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// Clips the drawing and the raycasts of its object's subtree to the object's rectangle
// (axis-aligned in screen space). Scroll views put one on their viewport.
class RectMask : public Component {
public:
    const char* typeName() const override { return "RectMask"; }
};

}  // namespace eng::ui
