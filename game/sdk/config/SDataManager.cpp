#include "game/sdk/config/SDataManager.h"

#include "game/core/Platform.h"

namespace decider {
namespace {

constexpr const char* kRateApp = "PLAY_PREF_RATE_APP";
constexpr const char* kOpenAppCount = "PLAY_PREF_OPEN_APP_COUNT";

}  // namespace

void SDataManager::OnInited() {
    SSingleton<SDataManager>::OnInited();
    IncreaseOpenAppCount();  // this start counts
}

bool SDataManager::IsDoneRatedApp() const {
    auto* p = Platform::Prefs();
    return p && p->getInt(kRateApp, 0) == 1;
}

void SDataManager::DoneRatedApp() {
    if (auto* p = Platform::Prefs()) p->setInt(kRateApp, 1);
}

int SDataManager::GetOpenAppCount() const {
    auto* p = Platform::Prefs();
    return p ? p->getInt(kOpenAppCount, 0) : 0;
}

void SDataManager::SetOpenAppCount(int v) {
    if (auto* p = Platform::Prefs()) p->setInt(kOpenAppCount, v);
}

}  // namespace decider
