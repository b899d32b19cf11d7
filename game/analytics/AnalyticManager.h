// The analytics recorder: for now the play counter and the usage mark the game reads.
#pragma once

#include <string>
#include <vector>

#include "game/core/SSingleton.h"

namespace decider {

class AnalyticManager : public SSingleton<AnalyticManager> {
public:
    const char* typeName() const override { return "AnalyticManager"; }

    // Counts a start of the current game mode.
    void RecordPlayCount() { ++playCount_; }
    int PlayCount() const { return playCount_; }
    // Records a usage event by name (sent later as "m_" + the name in lower case).
    void Record(const std::string& eventName) { records_.push_back(eventName); }
    const std::vector<std::string>& Records() const { return records_; }
    // 120 seconds of scaled game time have passed since the recorder started.
    bool IsSatisfiedTime = false;

private:
    int playCount_ = 0;
    std::vector<std::string> records_;
};

}  // namespace decider
