// The in-house configuration service: for now the stored counters and flags others read.
#pragma once

#include <string>

#include "game/core/SSingleton.h"

namespace decider {

class SDataManager : public SSingleton<SDataManager> {
public:
    const char* typeName() const override { return "SDataManager"; }

    void OnInited() override;

    bool IsDoneRatedApp() const;
    void DoneRatedApp();
    int GetOpenAppCount() const;
    void SetOpenAppCount(int v);
    void IncreaseOpenAppCount() { SetOpenAppCount(GetOpenAppCount() + 1); }
};

}  // namespace decider
