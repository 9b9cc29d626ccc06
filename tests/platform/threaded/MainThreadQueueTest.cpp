/*
 * Checks the queue from both sides: several producers post while one thread drains, and tasks post
 * or drain from within a running drain. A drain runs the tasks that were waiting when it began, on
 * the calling thread, and returns how many it took. What is posted meanwhile waits for the next
 * call.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/MainThreadQueue.h"

TEST(MainThreadQueue, TasksFromSeveralThreadsRunOnTheDrainingThreadInPostingOrder) {
    platform::MainThreadQueue queue;
    constexpr int kThreads = 6;
    constexpr int kPerThread = 2000;
    // Touched only by the draining thread: no lock needed when the queue works.
    std::vector<std::vector<int>> seen(kThreads);
    const auto mainId = std::this_thread::get_id();
    std::atomic<int> wrongThread{0};
    std::atomic<int> running{kThreads};

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                queue.Post([&, t, i] {
                    if (std::this_thread::get_id() != mainId) {
                        ++wrongThread;
                    }
                    seen[t].push_back(i);
                });
            }
            --running;
        });
    }
    while (running.load() > 0) {
        queue.Drain();  // one "frame"
    }
    for (auto& p : producers) {
        p.join();
    }
    // The last pass of the loop may have drained just before a producer's final posts, so what is
    // left is collected once all producers have joined.
    queue.Drain();

    EXPECT_EQ(wrongThread.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) {
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
        }
    }
}

TEST(MainThreadQueue, TasksPostedWhileDrainingWaitForTheNextFrame) {
    platform::MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        queue.Post([&] { order.push_back(3); });
        EXPECT_EQ(queue.Drain(), 0u);  // nested drains run nothing
    });
    // The throwing task counts among the three and must not stop the one behind it: the first
    // drain leaves 1 and 2, the second adds 3.
    queue.Post([&] { throw std::runtime_error("boom"); });
    queue.Post([&] { order.push_back(2); });
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
