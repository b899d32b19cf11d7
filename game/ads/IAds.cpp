#include "game/ads/IAds.h"

#include "engine/core/world.h"
#include "game/ads/SAdsManager.h"

namespace decider {

SimAdNetwork& IAds::Network() {
    if (!network_) {
        const std::string name = GetAdsName();
        // Each network draws its fills from a stream of its own, the same on every run.
        std::uint64_t seed = 0xAD5EEDull;
        for (char c : name) seed = seed * 131 + static_cast<unsigned char>(c);
        network_ = std::make_unique<SimAdNetwork>(name, seed);
        if (SAdsManager::HasInstance()) SAdsManager::Instance()->SetUpNetwork(*network_);
    }
    return *network_;
}

void IAds::onTick(float dt) {
    (void)dt;
    // Unscaled: a paused game still hears its networks (a close button appears while paused).
    Network().Advance(world().clock().unscaledDeltaTime());
}

}  // namespace decider
