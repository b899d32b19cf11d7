/*
 * Keeps the answer as one integer preference: a missing key or no store reads as not asked, and a
 * stored value other than 1 as declined.
 */
#include "game/ads/AdConsent.h"

#include "engine/storage/storage.h"
#include "game/core/Platform.h"

namespace decider {

std::optional<bool> AdConsent::Stored() {
    eng::Preferences* prefs = Platform::Prefs();
    if (!prefs || !prefs->hasKey(kKey)) return std::nullopt;
    return prefs->getInt(kKey, 0) == 1;
}

void AdConsent::Store(bool accepted) {
    if (eng::Preferences* prefs = Platform::Prefs()) prefs->setInt(kKey, accepted ? 1 : 0);
}

void AdConsent::Forget() {
    if (eng::Preferences* prefs = Platform::Prefs()) prefs->deleteKey(kKey);
}

}  // namespace decider
