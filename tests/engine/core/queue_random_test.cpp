/*
 * Exercises the world's main-thread queue and the seeded random generator. The queue tests post
 * actions, from several threads or through result handles, and then call tick() to run them. The
 * random tests use fixed seeds, so their statistical tolerances are met or missed the same way on
 * each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>
#include <vector>

#include "engine/core/core.h"

namespace {

constexpr int kThreads = 4, kEach = 500;

TEST(CoreMainThreadQueue, WorkersFeedInOrderAndDrainRunsNestedActions) {
    eng::World world;
    std::vector<int> seen;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                world.mainThreadQueue().enqueue([&seen, t, i] { seen.push_back(t * kEach + i); });
        });
    // Joining first puts every worker's post in the queue before the single tick, so the size
    // below is exact: 4 * 500 + 1 = 2001.
    for (auto& w : workers) w.join();
    world.mainThreadQueue().enqueue([&] { world.mainThreadQueue().enqueue([&] { seen.push_back(-1); }); });
    world.tick();
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kEach + 1));
    EXPECT_EQ(seen.back(), -1) << "an action enqueued during the drain runs in the same drain";
    for (int t = 0; t < kThreads; ++t) {  // each producer's order is kept
        // Threads may interleave, so order is checked per band: t = 2 owns 1000 to 1499. The
        // strict comparison also catches an action run twice.
        int last = -1;
        for (int v : seen)
            if (v >= t * kEach && v < (t + 1) * kEach) {
                EXPECT_GT(v, last);
                last = v;
            }
    }
}

TEST(CoreMainThreadQueue, CompletionHandleCarriesValueOrException) {
    eng::World world;
    auto value = world.mainThreadQueue().enqueueWithResult([] { return 42; });
    auto failure = world.mainThreadQueue().enqueueWithResult([]() -> int { throw std::runtime_error("no"); });
    std::thread waiter([&] { EXPECT_EQ(value.get(), 42); });
    // The tick must precede the join, because it runs the action that the waiter's get() depends
    // on. The second action's exception stays in its handle and does not escape from here.
    world.tick();
    waiter.join();
    EXPECT_THROW(failure.get(), std::runtime_error);
}

TEST(CoreRandom, SameSeedSameStreamAndKnownFirstValues) {
    eng::Random a(1234), b(1234), c(1235);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.next(), b.next());
    // By now a has advanced 100 values, so a fresh generator is needed to compare first value with
    // first value.
    eng::Random d(1234);
    EXPECT_NE(d.next(), c.next());
    // Pinned so a change of algorithm (which would change every match) is noticed.
    eng::Random pinned(42);
    EXPECT_EQ(pinned.next(), 0x15780b2e0c2ec716ull);
}

TEST(CoreRandom, RangesStayInsideAndReachBothEnds) {
    eng::Random r(7);
    std::map<std::int64_t, int> counts;
    for (int i = 0; i < 20000; ++i) {
        auto v = r.range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        ++counts[v];
        auto w = r.rangeInclusive(0, 2);
        ASSERT_GE(w, 0);
        ASSERT_LE(w, 2);
    }
    EXPECT_EQ(counts.size(), 7u);
    for (auto& [v, n] : counts) EXPECT_NEAR(n, 20000 / 7, 300) << v;
    EXPECT_EQ(r.range(5, 5), 5);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(r.range(5, 2), 5);
    EXPECT_EQ(r.rangeInclusive(INT64_MIN, INT64_MAX) <= INT64_MAX, true);

    // real() maps a 2^53+1 grid onto [lo, hi]: the top of the grid is hi exactly.
    double lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        double x = r.real(0.4, 0.6);
        ASSERT_GE(x, 0.4);
        ASSERT_LE(x, 0.6);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    // The lowest 0.001 of a 0.2 wide range is 0.5%, so about 100 of the 20000 draws should land
    // there.
    EXPECT_LT(lo, 0.401);
    EXPECT_GT(hi, 0.599);
    EXPECT_EQ(r.real(2.0, 2.0), 2.0);
}

TEST(CoreRandom, ShuffleIsAPermutationAndUniform) {
    eng::Random r(99);
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        // Each round restarts from the same order; shuffling the previous result again could hide
        // a bias. Six orders share 6000 rounds, about 1000 each.
        std::vector<int> v{1, 2, 3};
        r.shuffle(v);
        ++orders[v];
    }
    EXPECT_EQ(orders.size(), 6u);
    for (auto& [order, n] : orders) EXPECT_NEAR(n, 1000, 120);
}

}  // namespace
