// The toast that tells the user what a store, social-page or share button really did: the
// native services only open or copy, and without a word the press would look lost.
#pragma once

#include <string>

#include "game/sdk/native/SNativeMobile.h"

namespace decider {

enum class NativeTarget { StorePage, SocialPage, Share };

inline constexpr const char* kToastStoreOpening = "Opening the store page...";
inline constexpr const char* kToastPageOpening = "Opening the page...";
inline constexpr const char* kToastLinkCopied = "Link copied";
inline constexpr const char* kToastLinkUnavailable = "This link is not available";
inline constexpr const char* kToastShareUnavailable = "Sharing is not available";

// Empty when there is nothing to say (the share sheet is up and says it itself).
std::string NativeFeedbackText(NativeResult result, NativeTarget target);
// Through UIManager::ShowToastMessage; nothing without a UI manager or a text.
void ShowNativeFeedback(NativeResult result, NativeTarget target);

}  // namespace decider
