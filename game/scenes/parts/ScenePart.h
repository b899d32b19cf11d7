// Template parts: components a scene template names to get engine bodies and colliders.
//
// The engine's physics components take their settings through setters and cannot be named by
// a template, so a template names a part with plain fields instead. A part turns into the
// engine component once the whole tree has been instantiated (MaterialiseParts), never in a
// creation hook: components added to an object while its tree is still being created would
// be attached twice.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace decider {

class ScenePart : public eng::Component {
public:
    // A part only turns into engine components: it never takes a tick.
    ScenePart() { stopTicks(); }

    // Adds and sets up the engine component(s) on this part's object; later calls do nothing.
    void MaterialiseOnce() {
        if (materialised_) return;
        materialised_ = true;
        Materialise();
    }

protected:
    virtual void Materialise() = 0;

private:
    bool materialised_ = false;
};

// Materialises every part under `root` (itself included, inactive objects too), parents
// before children and in component order, so bodies and shapes are made in the same order on
// every run.
void MaterialiseParts(eng::Object& root);

}  // namespace decider
