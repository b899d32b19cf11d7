/*
 * Registers the card, banner and consent dialog under string names, with the fields that templates
 * can fill.
 */
#include "game/ads/AdsComponents.h"

#include "game/ads/AdBanner.h"
#include "game/ads/AdCard.h"
#include "game/ads/ConsentDialog.h"

namespace decider {

void RegisterAdsComponents(eng::ComponentRegistry& registry) {
    // The name strings are separate from the C++ identifiers, so renaming a member does not rename
    // its key. pContainer is bound through the base popup that declares it.
    registry.add<AdCard>("AdCard")
        .field("pContainer", &SDKBasePopup::pContainer)
        .field("tmpKind", &AdCard::tmpKind)
        .field("tmpNetwork", &AdCard::tmpNetwork)
        .field("tmpCountdown", &AdCard::tmpCountdown)
        .field("btnClose", &AdCard::btnClose);
    registry.add<AdBanner>("AdBanner").field("tmpNetwork", &AdBanner::tmpNetwork);
    registry.add<ConsentDialog>("ConsentDialog")
        .field("pContainer", &SDKBasePopup::pContainer)
        .field("btnAccept", &ConsentDialog::btnAccept)
        .field("btnDecline", &ConsentDialog::btnDecline);
}

}  // namespace decider
