// The analytics recorder. Usage events are kept on the machine, in the store's event log (the
// newest 10,000); nothing is sent anywhere. It also keeps the per-mode play counters and the
// 120-second usage mark that lets the rating notice appear on early starts.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/storage.h"
#include "game/core/BusHandler.h"
#include "game/core/SSingleton.h"

namespace decider {

class AnalyticManager : public SSingleton<AnalyticManager> {
public:
    // Seconds of scaled game time after the first frame that make the usage mark.
    static constexpr float kSatisfiedSeconds = 120.0f;
    // The longest stored name; longer ones keep their end, which carries the distinguishing part.
    static constexpr std::size_t kMaxNameLength = 40;

    const char* typeName() const override { return "AnalyticManager"; }

    // The stored form of an event name: "m_" + name in lower case, cut to its last 40
    // characters when longer.
    static std::string EventName(const std::string& name);

    // Records a usage event by name.
    void Record(const std::string& eventName) { RecordEvent(eventName); }
    // Counts a start of the current game mode (LevelManager::MatchId) and records it.
    void RecordPlayCount();
    // Starts in this run: of every mode, or of one.
    int PlayCount() const;
    int PlayCount(int mode) const;
    // The names recorded in this run, as given (before the prefix), oldest first.
    const std::vector<std::string>& Records() const { return records_; }

    // 120 seconds of scaled game time have passed since the first frame.
    bool IsSatisfiedTime = false;
    // The event log can be written: a store is bound and it is not read-only.
    bool IsAnalyticsReady() const { return isAnalyticsReady; }
    // Keeping events (on by default) or dropping them for the rest of the run, as before the
    // log was ready; the counters and the usage mark run either way. Benchmarks compare both.
    void SetRecording(bool on) { recording = on; }

    // Writes the events recorded since the last write, in one transaction. Runs on the tick
    // after an event is kept (the recorder ticks only then) and when the recorder goes.
    void Flush();
    // What events are stamped with, in seconds since the Unix epoch. Tests fix it.
    std::function<double()> clock;

protected:
    void OnInited() override;
    void onStart() override;
    void onTick(float dt) override;
    void onDestroy() override;

private:
    void RecordEvent(const std::string& eventName);
    void InitAnalytics();
    void OnAnalyticsReady();
    void TrackingTime();
    void OnListen_Record(const BusValue& value);
    void OnListen_AttFinish(const BusValue& value);
    eng::EventLog* eventLog() const;

    bool isAnalyticsReady = false;
    bool isMessagedInited = false;
    bool listening = false;
    bool recording = true;
    std::map<int, int> playCount;
    std::vector<std::string> records_;
    std::vector<eng::StoredEvent> pending_;
};

}  // namespace decider
