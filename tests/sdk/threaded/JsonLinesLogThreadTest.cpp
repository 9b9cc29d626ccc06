/*
 * Runs the JSON lines log with its real background flusher and with several writers at once. One
 * test waits for a record to reach the disk unasked; the other mixes appends, explicit flushes,
 * timed flushes and rotation, then reads everything back and checks that each writer's numbers are
 * complete and in order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "sdk/JsonLinesLog.h"
#include "sdk/JsonLinesReader.h"
#include "tests/support/TempDir.h"

namespace {

using sdk::JsonLinesLog;

TEST(JsonLinesLogThreads, TheFlusherWritesWithoutBeingAsked) {
    testing_support::TempDir dir;
    JsonLinesLog::Limits limits;
    limits.flushPeriod = std::chrono::milliseconds(10);
    JsonLinesLog log(dir / "x.jsonl", limits);
    log.Append({{"n", 1}});
    // Generous: the flusher runs every 10 ms; this only bounds a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The first reads may come before the file exists and must then yield no lines. If the
    // deadline passes, the expectation after the loop reports the failure.
    while (sdk::ReadJsonLinesWithRotations(log.Path()).lines.empty() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(sdk::ReadJsonLinesWithRotations(log.Path()).lines.size(), 1u);
}

TEST(JsonLinesLogThreads, AppendsFromManyThreadsWhileFlushingLoseNothing) {
    testing_support::TempDir dir;
    JsonLinesLog::Limits limits;
    limits.maxBytes = 4096;
    // The 1200 records take about 18,760 bytes in compact form, at least five files of 4096 bytes.
    // Rotation would delete the oldest lines if only a few files were kept.
    limits.keepFiles = 1000;
    limits.flushPeriod = std::chrono::milliseconds(1);
    constexpr int kThreads = 4;
    constexpr int kEach = 300;
    {
        JsonLinesLog log(dir / "x.jsonl", limits);
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t) {
            // The thread number is captured by value because the loop variable changes while the
            // threads run.
            writers.emplace_back([&log, t] {
                for (int i = 0; i < kEach; ++i) {
                    log.Append({{"t", t}, {"i", i}});
                    if (i % 50 == 0) {
                        log.Flush();
                    }
                }
            });
        }
        // Joining must come before the scope ends: the writers hold a reference to the log, and
        // its destructor writes what is still buffered.
        for (auto& w : writers) {
            w.join();
        }
    }
    // The reader is given the same count of old files as the log keeps, so it reaches the oldest
    // one.
    const sdk::JsonLines read = sdk::ReadJsonLinesWithRotations(dir / "x.jsonl", 1000);
    EXPECT_EQ(read.badLines, 0);
    // Starting at -1 makes 0 the first expected number; a gap, a repeat or a swap then breaks the
    // step of one.
    std::vector<int> last(kThreads, -1);
    for (const auto& line : read.lines) {
        const int t = line.at("t").get<int>();
        const int i = line.at("i").get<int>();
        // Each writer's lines stay in its own order.
        EXPECT_EQ(i, last[t] + 1);
        last[t] = i;
    }
    EXPECT_EQ(read.lines.size(), static_cast<std::size_t>(kThreads * kEach));
}

}  // namespace
