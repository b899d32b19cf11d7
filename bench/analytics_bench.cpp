// What keeping usage events costs a match.
//
// BM_MatchRecorderOff/<mode>: a 45' match through the real flow in an app that has played one
// before ("play again"), fixed seed, with the recorder dropping every event.
// BM_MatchRecorderOn/<mode>: the same match with the recorder on, as the app runs: it records
// the match's play count (and whatever the in-house bus relays) and writes it at the end of
// that frame, in one transaction.
// BM_MatchRecorderEveryFrame/<mode>: on, with three more events recorded in every frame of the
// match, far more than any match records: the most the batching lets reach the store, one
// transaction a frame.
// Counters per match: events recorded, transactions committed, frames.
// BM_RecordEvent: recording one event in a frame (the name built and queued), without its write.
// BM_WriteBatch/<events>: one transaction of that many events into the store: what a frame
// with events pays at its end.
// After the table: each match's time over the recorder-off one. The repetitions run in random
// order unless told otherwise, so a drift of the machine or the order of the runs does not pass
// for the recorder's cost.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/min_ratio_reporter.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/storage/storage.h"
#include "game/analytics/AnalyticManager.h"
#include "game/core/Platform.h"
#include "scenarios/match/match.h"

namespace {

constexpr int kMatchSeconds = 45;
constexpr std::uint64_t kSeed = 0x7F3A21C9;
constexpr int kRepetitions = 5;

// Records `perFrame` events every frame it lives.
class Chatter : public eng::Component {
public:
    const char* typeName() const override { return "BenchChatter"; }
    int perFrame = 3;

protected:
    void onTick(float) override {
        for (int i = 0; i < perFrame; ++i) decider::AnalyticManager::Instance()->Record("bench_frame_event");
    }
};

enum class Recording { Off, On, EveryFrame };

void match(benchmark::State& state, Recording recording) {
    eng::setLogLevel(eng::LogLevel::Error);
    scenarios::MatchRequest request;
    request.mode = static_cast<int>(state.range(0));
    request.seed = kSeed;
    request.time = kMatchSeconds;
    scenarios::MatchError error;
    auto session = scenarios::MatchSession::open(request, &error);
    if (!session || !session->play(&error)) {
        state.SkipWithError(error.message.c_str());
        return;
    }
    decider::AnalyticManager* recorder = decider::AnalyticManager::Instance();
    eng::DataStore* store = decider::Platform::Get() ? decider::Platform::Get()->store : nullptr;
    eng::EventLog* log = store ? store->events() : nullptr;
    if (!recorder || !log || !recorder->IsAnalyticsReady()) {
        state.SkipWithError("no writable event log");
        return;
    }
    recorder->SetRecording(recording != Recording::Off);
    if (recording == Recording::EveryFrame) session->world().createObject("Chatter")->addComponent<Chatter>();

    std::size_t events = 0;
    int commits = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        session->setNextSeed(kSeed);
        const std::size_t eventsBefore = recorder->Records().size();
        const int commitsBefore = log->commits();
        auto played = session->play(&error);
        if (!played) {
            state.SkipWithError(error.message.c_str());
            break;
        }
        events = recorder->Records().size() - eventsBefore;
        commits = log->commits() - commitsBefore;
        frames = played->ticks;
    }
    state.counters["events"] = static_cast<double>(events);
    state.counters["transactions"] = commits;
    state.counters["frames"] = static_cast<double>(frames);
    if (static_cast<std::uint64_t>(commits) > frames + 1)
        state.SkipWithError("more than one transaction a frame");
}

void BM_MatchRecorderOff(benchmark::State& state) {
    match(state, Recording::Off);
}
void BM_MatchRecorderOn(benchmark::State& state) {
    match(state, Recording::On);
}
void BM_MatchRecorderEveryFrame(benchmark::State& state) {
    match(state, Recording::EveryFrame);
}

// A store of its own in a fresh temporary folder, removed at the end.
struct TempStore {
    TempStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "decider-analytics-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder = pattern;
        if (!folder.empty()) store = eng::DataStore::open(folder);
    }
    ~TempStore() {
        store.reset();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    std::optional<eng::DataStore> store;
};

void BM_RecordEvent(benchmark::State& state) {
    eng::setLogLevel(eng::LogLevel::Error);
    scenarios::MatchRequest request;
    scenarios::MatchError error;
    auto session = scenarios::MatchSession::open(request, &error);
    if (!session) {
        state.SkipWithError(error.message.c_str());
        return;
    }
    decider::AnalyticManager* recorder = decider::AnalyticManager::Instance();
    int queued = 0;
    for (auto _ : state) {
        recorder->Record("s_suggest_show_decider");
        if (++queued == 256) {
            state.PauseTiming();
            recorder->Flush();  // a frame's end, timed by BM_WriteBatch
            queued = 0;
            state.ResumeTiming();
        }
    }
}

void BM_WriteBatch(benchmark::State& state) {
    eng::setLogLevel(eng::LogLevel::Error);
    TempStore temp;
    eng::EventLog* log = temp.store ? temp.store->events() : nullptr;
    if (!log) {
        state.SkipWithError("no store");
        return;
    }
    const std::vector<eng::StoredEvent> batch(static_cast<std::size_t>(state.range(0)),
                                              eng::StoredEvent{1.8e9, "m_play_1_33"});
    for (auto _ : state)
        if (!log->append(batch)) {
            state.SkipWithError("the write failed");
            break;
        }
}

double minimum(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

#define MATCH_BENCH(fn)                     \
    BENCHMARK(fn)                           \
        ->Arg(1)                            \
        ->Arg(5)                            \
        ->Unit(benchmark::kMillisecond)     \
        ->Repetitions(kRepetitions)         \
        ->ComputeStatistics("min", minimum) \
        ->ReportAggregatesOnly(true)

MATCH_BENCH(BM_MatchRecorderOff);
MATCH_BENCH(BM_MatchRecorderOn);
MATCH_BENCH(BM_MatchRecorderEveryFrame);
BENCHMARK(BM_RecordEvent)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_WriteBatch)->Arg(1)->Arg(3)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    const std::string_view flag = "--benchmark_enable_random_interleaving";
    if (std::none_of(args.begin(), args.end(),
                     [flag](const char* a) { return std::string_view(a).starts_with(flag); })) {
        static std::string interleave = std::string(flag) + "=true";
        args.insert(args.begin() + 1, interleave.data());
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    return bench_support::runWithRatios(
        count, args.data(),
        {{"BM_MatchRecorderOn", "BM_MatchRecorderOff", "recorder on / off, mode", ""},
         {"BM_MatchRecorderEveryFrame", "BM_MatchRecorderOff", "events every frame / off, mode", ""}});
}
