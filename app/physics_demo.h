// The backdrop while the game has no scene to show yet: balls bouncing in a turning ring.
#pragma once

namespace eng {
class World;
}

namespace app {

void buildPhysicsDemo(eng::World& world);

}  // namespace app
