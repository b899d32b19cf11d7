#include "game/sdk/core/SManager.h"

#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SListenerManager.h"

namespace decider {

void SManager::OnInited() {
    SSingleton<SManager>::OnInited();
    SListenerManager::Instance()->Init(false);
    SDataManager::Instance()->Init(false);
    if (SDataManager::HasInstance()) IsRated = SDataManager::Instance()->IsDoneRatedApp();
}

}  // namespace decider
