/*
 * Posts work to SManager's static queue from the main thread and from worker threads, then ticks
 * the app and checks what ran, on which thread and in what order. The tests build an SdkFolder and
 * an SdkStart first, and s.a->tick() is the step that drains the queue. Posted lambdas hold
 * references to test locals, so the queue has to be drained before those locals go out of scope.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "game/sdk/core/SManager.h"
#include "sdk/SdkTestApp.h"

namespace decider {
namespace {

using testing::SdkFolder;
using testing::SdkStart;

TEST(SManagerQueue, ManyThreadsFeedItWhileTheMainThreadDrainsEveryTick) {
    SdkFolder f;
    SdkStart s(f);
    constexpr int kThreads = 8;
    constexpr int kEach = 2000;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Each feeder has its own row and the outer vector never grows, so the rows need no lock while
    // the actions run on the main thread; offMain counts any that do not.
    std::vector<std::vector<int>> seen(kThreads);  // main thread only
    std::atomic<int> offMain{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> feeders;
    for (int t = 0; t < kThreads; ++t)
        feeders.emplace_back([&, t] {
            // t and i are copied into the action because both change or end before it runs, while
            // the captured references outlive the loop below.
            for (int i = 0; i < kEach; ++i)
                SManager::RunOnMainThread([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[t].push_back(i);
                });
            ++finished;
        });
    std::size_t total = 0;
    // finished is read before the queue length: a feeder raises it after its last post, so all
    // eight finished and then an empty queue means nothing more can come. The tick limit ends the
    // loop if the queue never empties.
    for (long ticks = 0; (finished < kThreads || SManager::QueuedActions() > 0) && ticks < 10'000'000;
         ++ticks) {
        s.a->tick();
        std::this_thread::yield();
    }
    for (auto& th : feeders) th.join();
    s.a->tick();
    for (int t = 0; t < kThreads; ++t) {
        total += seen[t].size();
        // A feeder posts 0, 1, 2 and so on, so entry i of its row must be i. Order between feeders
        // is not checked.
        for (int i = 0; i < static_cast<int>(seen[t].size()); ++i)
            if (seen[t][i] != i) {
                ADD_FAILURE() << "thread " << t << " out of order at " << i;
                break;
            }
    }
    EXPECT_EQ(total, std::size_t{kThreads} * kEach) << "every action ran once";
    EXPECT_EQ(offMain, 0);
}

TEST(SManagerQueue, ActionsEnqueuedDuringTheDrainRunInTheSameDrain) {
    SdkFolder f;
    SdkStart s(f);
    std::vector<int> order;
    // Action 2 is already queued when action 1 runs and posts 3, so 3 lands behind it and one tick
    // gives 1, 2, 3.
    SManager::RunOnMainThread([&] {
        order.push_back(1);
        SManager::RunOnMainThread([&] { order.push_back(3); });
    });
    SManager::RunOnMainThread([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty()) << "nothing runs before the tick";
    s.a->tick();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// An idle queue costs its tick nothing but is never deaf: whatever posts, from whichever
// thread, runs on the next tick, in the order posted.
TEST(SManagerQueue, APostToTheIdleQueueRunsOnTheNextTick) {
    struct Row {
        const char* what;
        bool otherThread;
        std::function<void(std::vector<int>&, int)> post;
    };
    const std::vector<Row> rows = {
        {"action from another thread", true,
         [](std::vector<int>& seen, int i) { SManager::RunOnMainThread([&seen, i] { seen.push_back(i); }); }},
        {"routine from another thread", true,
         [](std::vector<int>& seen, int i) {
             SManager::Enqueue(
                 [&seen, i] { return SManager::ActionWrapper([&seen, i] { seen.push_back(i); }); });
         }},
        {"awaited action from the main thread", false,
         [](std::vector<int>& seen, int i) {
             (void)SManager::EnqueueAsync([&seen, i] { seen.push_back(i); });
         }},
    };
    SdkFolder f;
    SdkStart s(f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        s.a->tick(3);  // drained and idle
        std::vector<int> seen;
        auto postAll = [&] {
            for (int i = 0; i < 4; ++i) row.post(seen, i);
        };
        // The poster is joined before the checks, so all four posts are queued and reading seen
        // cannot race.
        if (row.otherThread) {
            std::thread poster(postAll);
            poster.join();
        } else {
            postAll();
        }
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(SManager::QueuedActions(), 4u);
        s.a->tick();
        EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(SManager::QueuedActions(), 0u);
    }
}

TEST(SManagerQueue, EnqueueAsyncCompletesOrHoldsTheException) {
    SdkFolder f;
    SdkStart s(f);
    bool ran = false;
    auto ok = SManager::EnqueueAsync([&] { ran = true; });
    // The exception stays in the future instead of leaving the tick, and get() rethrows it.
    auto bad = SManager::EnqueueAsync([] { throw std::runtime_error("boom"); });
    std::thread worker([] { SManager::RunOnMainThread({}); });  // an empty action is fine
    worker.join();
    s.a->tick();
    EXPECT_TRUE(ran);
    // A zero wait only asks for the state, so the tick itself must have completed the future.
    ASSERT_EQ(ok.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_TRUE(ok.get());
    EXPECT_THROW(bad.get(), std::runtime_error);
    SManager::RunOnMainThread([&] { ran = false; });
    s.a->tick();
    EXPECT_FALSE(ran) << "the queue goes on after a failed action";
}

}  // namespace
}  // namespace decider
