// The analytics recorder: for now the play counter and the usage mark the game reads.
#pragma once

#include "game/core/SSingleton.h"

namespace decider {

class AnalyticManager : public SSingleton<AnalyticManager> {
public:
    const char* typeName() const override { return "AnalyticManager"; }

    // Counts a start of the current game mode.
    void RecordPlayCount() { ++playCount_; }
    int PlayCount() const { return playCount_; }
    // 120 seconds of scaled game time have passed since the recorder started.
    bool IsSatisfiedTime = false;

private:
    int playCount_ = 0;
};

}  // namespace decider
