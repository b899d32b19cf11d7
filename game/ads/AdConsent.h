// The user's advertising consent, asked once by our own dialog and stored in the preferences.
// Accepted: personalised ads; declined: the networks still run, with non-personalised ads.
// Nothing is sent anywhere either way.
#pragma once

#include <optional>

namespace decider {

class AdConsent {
public:
    // Preferences key: 1 accepted, 0 declined, absent not asked yet.
    static constexpr const char* kKey = "ads_consent";

    // None until the user has answered (or when no store is bound).
    static std::optional<bool> Stored();
    static void Store(bool accepted);
    static void Forget();
};

}  // namespace decider
