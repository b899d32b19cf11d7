#include "game/ui/screens/NativeFeedback.h"

#include "engine/core/log.h"
#include "game/ui/framework/UIManager.h"

namespace decider {

std::string NativeFeedbackText(NativeResult result, NativeTarget target) {
    switch (result) {
        case NativeResult::Opened:
            return target == NativeTarget::StorePage ? kToastStoreOpening : kToastPageOpening;
        case NativeResult::Copied:
            return kToastLinkCopied;
        case NativeResult::Unavailable:
            return kToastLinkUnavailable;
        case NativeResult::NotShared:
            return kToastShareUnavailable;
        case NativeResult::Shown:
            return {};  // the share sheet speaks for itself
    }
    return kToastLinkUnavailable;
}

void ShowNativeFeedback(NativeResult result, NativeTarget target) {
    const std::string text = NativeFeedbackText(result, target);
    if (text.empty() || !UIManager::HasInstance()) return;
    try {
        UIManager::Instance()->ShowToastMessage(text);
    } catch (const MissingUIElementError& e) {
        // The press has done its work already; only the word about it is lost.
        eng::logError(e.what());
    }
}

}  // namespace decider
