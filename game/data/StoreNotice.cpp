/*
 * Turns how the settings store opened into one sentence for the user, or nothing to say; a missing
 * store is answered first, since recovery() needs one to ask.
 */
#include "game/data/StoreNotice.h"

#include "engine/storage/storage.h"

namespace decider {

std::optional<std::string> StoreNoticeText(const eng::DataStore* store) {
    if (!store) return "Your settings will not be kept this time";
    switch (store->recovery()) {
        case eng::StoreRecovery::None:
            return std::nullopt;
        case eng::StoreRecovery::Salvaged:
            return "Your settings were repaired";
        case eng::StoreRecovery::Reset:
            return "Your settings could not be read and were reset";
    }
    return std::nullopt;
}

}  // namespace decider
