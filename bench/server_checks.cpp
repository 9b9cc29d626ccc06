// Gift-code checks a second against the game API server on loopback: 8 client threads, each with its
// own keep-alive connection, asking for a valid code for two seconds; reports the rate and the 99th
// percentile latency, on SQLite and on a throwaway PostgreSQL cluster.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "server/ApiServer.h"
#include "server/CodeStore.h"
#include "tests/server/PostgresCluster.h"
#include "tests/support/TempDir.h"

namespace {

// Runs the API server on a thread of its own while client threads request one gift code until a
// shared deadline, then merges their timings into counters. Both benchmarks only open a store and
// hand it to RunChecks. The order there matters: the code is stored and the port bound before
// serving begins, and the clients are joined before the server is stopped.
constexpr int kClients = 8;
constexpr auto kDuration = std::chrono::seconds(2);

void RunChecks(benchmark::State& state, server::CodeStore& store) {
    server::GiftCode code;
    code.code = "BENCH";
    code.gold = 100;
    code.uses = 1'000'000;
    store.Add(code);
    server::ApiServerOptions options;
    // Port 0 lets the system pick a free port; Bind returns the number the clients must use.
    options.port = 0;
    // Twice the number of clients, so there are enough even if each keep-alive connection holds a
    // thread.
    options.threads = 16;
    options.rateLimitPerMinute = 0;
    options.accessLog = [](const std::string&) {};
    server::ApiServer api(store, server::GeoTable(), options);
    const int port = api.Bind();
    if (port <= 0) {
        state.SkipWithError("no port");
        return;
    }
    std::thread serving([&] { api.Run(); });

    for (auto _ : state) {
        std::vector<std::vector<double>> latencies(kClients);
        std::atomic<int> failures{0};
        std::vector<std::thread> clients;
        const auto end = std::chrono::steady_clock::now() + kDuration;
        for (int c = 0; c < kClients; ++c) {
            // c is captured by value because the loop changes it while the threads run; the rest
            // is captured by reference and outlives them, as they are joined below.
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                while (std::chrono::steady_clock::now() < end) {
                    const auto start = std::chrono::steady_clock::now();
                    auto answer = client.Get("/helper/check_giftcode?code=BENCH");
                    const auto took = std::chrono::steady_clock::now() - start;
                    // A 200 answer whose body is null counts as a failure too. Failed requests
                    // still add their time to the latencies.
                    if (!answer || answer->status != 200 || answer->body == "null") {
                        ++failures;
                    }
                    // No lock is needed: each thread appends only to its own list, and the outer
                    // vector was sized before the threads started.
                    latencies[c].push_back(std::chrono::duration<double, std::milli>(took).count());
                }
            });
        }
        for (auto& client : clients) {
            client.join();
        }
        std::vector<double> all;
        for (const auto& list : latencies) {
            all.insert(all.end(), list.begin(), list.end());
        }
        std::sort(all.begin(), all.end());
        const double seconds = std::chrono::duration<double>(kDuration).count();
        state.counters["checks_per_s"] = static_cast<double>(all.size()) / seconds;
        state.counters["p50_ms"] = all.empty() ? 0.0 : all[all.size() / 2];
        // With 1,000 samples this picks index 990 of the sorted list; with a single sample it
        // picks index 0.
        state.counters["p99_ms"] = all.empty() ? 0.0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
        state.counters["failures"] = failures.load();
    }
    // Stop comes first, since the join waits for Run to return.
    api.Stop();
    serving.join();
}

void BM_ServerChecksSqlite(benchmark::State& state) {
    // Declared before the store, so the store is destroyed before its folder.
    testing_support::TempDir dir;
    auto store = server::OpenCodeStore(dir.Path().string(), "");
    RunChecks(state, *store);
}

void BM_ServerChecksPostgres(benchmark::State& state) {
    testing_support::PostgresCluster cluster;
    if (!cluster.Available()) {
        state.SkipWithError(cluster.Why().c_str());
        return;
    }
    auto store = server::OpenCodeStore("", cluster.Url());
    RunChecks(state, *store);
}

}  // namespace

// One iteration is enough because a pass lasts a fixed two seconds. Real time is used because the
// measuring thread mostly waits in join, so its CPU time would say little.
BENCHMARK(BM_ServerChecksSqlite)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ServerChecksPostgres)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
