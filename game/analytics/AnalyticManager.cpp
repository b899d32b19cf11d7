#include "game/analytics/AnalyticManager.h"

#include <chrono>
#include <numeric>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/core/LevelManager.h"
#include "game/core/ListenerManager.h"
#include "game/core/Platform.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SListenerManager.h"

namespace decider {
namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

double secondsSinceEpoch() {
    // Only a label for the person reading the record; no game logic depends on it.
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string AnalyticManager::EventName(const std::string& name) {
    std::string s = "m_" + name;
    // Only ASCII letters change case, so a UTF-8 game id stays valid text.
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // Count characters, not bytes, from the end; a name of 39 characters or fewer stays whole.
    std::size_t characters = 0;
    for (std::size_t i = s.size(); i > 0; --i) {
        if (isContinuationByte(s[i - 1])) continue;
        if (++characters > kMaxNameLength) return s.substr(i);
    }
    return s;
}

void AnalyticManager::OnInited() {
    if (listening || !SListenerManager::HasInstance()) return;
    auto* bus = SListenerManager::Instance();
    bus->Register(SListenType::ANALYTIS_RECORD, BusHandler::Make(this, &AnalyticManager::OnListen_Record));
    bus->Register(SListenType::ADS_ATT_FINISH, BusHandler::Make(this, &AnalyticManager::OnListen_AttFinish));
    listening = true;
}

void AnalyticManager::onStart() {
    InitAnalytics();
    TrackingTime();
}

void AnalyticManager::onTick(float) {
    Flush();
    // Back on the tick list with the next event kept (one the write itself raised included).
    if (pending_.empty()) stopTicks();
}

void AnalyticManager::onDestroy() {
    SSingleton<AnalyticManager>::onDestroy();
    Flush();
    if (!listening || !SListenerManager::HasInstance()) return;
    auto* bus = SListenerManager::Instance();
    bus->Unregister(SListenType::ANALYTIS_RECORD, BusHandler::Make(this, &AnalyticManager::OnListen_Record));
    bus->Unregister(SListenType::ADS_ATT_FINISH,
                    BusHandler::Make(this, &AnalyticManager::OnListen_AttFinish));
}

eng::EventLog* AnalyticManager::eventLog() const {
    PlatformServices* platform = Platform::Get();
    if (!platform || !platform->store || platform->store->readOnly()) return nullptr;
    return platform->store->events();
}

void AnalyticManager::InitAnalytics() {
    // The local log answers at once: ready when it can be written, inactive for the run if not.
    if (eventLog()) {
        OnAnalyticsReady();
    } else {
        eng::logInfo("analytics: no writable event log, usage events are not kept in this run");
    }
}

void AnalyticManager::OnAnalyticsReady() {
    isAnalyticsReady = true;
    isMessagedInited = true;
    const int c = SDataManager::HasInstance() ? SDataManager::Instance()->GetOpenAppCount() : 0;
    RecordEvent(c <= 3 ? "open_" + std::to_string(c) : "open_33");
    if (ListenerManager::HasInstance()) ListenerManager::Instance()->Broadcast(ListenType::ANALYTICS_INITED);
}

void AnalyticManager::TrackingTime() {
    const int opens = SDataManager::HasInstance() ? SDataManager::Instance()->GetOpenAppCount() : 0;
    const std::string tag = opens < 2 ? "1" : "2";
    IsSatisfiedTime = false;
    auto& tweens = world().systemOrAdd<eng::TweenManager>();
    const std::string id = eng::tweenIdOf(*this);
    tweens.killById(id, false);
    tweens.sequence(id).setOwner(this).appendInterval(kSatisfiedSeconds).onComplete([this, tag] {
        IsSatisfiedTime = true;
        RecordEvent(tag + "_time_ok");
    });
}

void AnalyticManager::RecordPlayCount() {
    const int key = LevelManager::HasInstance() ? LevelManager::Instance()->MatchId : -1;
    const int n = ++playCount[key];
    const std::string prefix = "play_" + std::to_string(key) + "_";
    RecordEvent(n > 3 ? prefix + "33" : prefix + std::to_string(n));
}

int AnalyticManager::PlayCount() const {
    return std::accumulate(playCount.begin(), playCount.end(), 0,
                           [](int sum, const auto& entry) { return sum + entry.second; });
}

int AnalyticManager::PlayCount(int mode) const {
    auto found = playCount.find(mode);
    return found == playCount.end() ? 0 : found->second;
}

void AnalyticManager::RecordEvent(const std::string& eventName) {
    try {
        records_.push_back(eventName);
        if (!isAnalyticsReady || !recording) return;
        pending_.push_back({clock ? clock() : secondsSinceEpoch(), EventName(eventName)});
        // Written by this tick's pass when its place is still ahead, else by the next one.
        resumeTicks();
    } catch (const std::exception& e) {
        eng::logWarning("analytics: ex ==== ", e.what());
    }
}

void AnalyticManager::Flush() {
    if (pending_.empty()) return;
    std::vector<eng::StoredEvent> batch;
    batch.swap(pending_);
    // A failed write is logged by the store; those events are given up rather than retried
    // every frame.
    if (eng::EventLog* log = eventLog()) log->append(batch);
}

void AnalyticManager::OnListen_Record(const BusValue& value) {
    const auto* name = std::any_cast<std::string>(&value);
    if (name && !name->empty()) RecordEvent(*name);
}

void AnalyticManager::OnListen_AttFinish(const BusValue&) {
    isMessagedInited = true;
}

}  // namespace decider
