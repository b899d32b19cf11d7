// Private to engine/physics: the Box2D callbacks. Both only record or answer; no game code
// runs inside the step, where the world is locked.
#pragma once

#include <vector>

#include "engine/physics/detail/body_host.h"

namespace eng {
class PhysicsWorld;
}

namespace eng::detail {

class ContactRecorder final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    std::vector<ContactRecord> records;  // in the order Box2D reported them
    // Contacts that were touching before Box2D restarted them (a body changing type): their
    // new begin is not news. Cleared after each step.
    std::vector<ContactKey> resumed;
};

class LayerFilter final : public b2ContactFilter {
public:
    explicit LayerFilter(const PhysicsWorld& physics) : physics_(physics) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    const PhysicsWorld& physics_;
};

}  // namespace eng::detail
