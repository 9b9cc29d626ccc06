// One analytics event through the product-analytics back-end into its SDK log (typing, name
// normalisation, the JSON line), and the log's own append and write-out, over a temporary folder.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "analytics/FBAnalyticEvent.h"
#include "analytics/FirebaseAnalyticModule.h"
#include "sdk/JsonLinesLog.h"
#include "sdk/ProductAnalyticsLog.h"
#include "sdk/SocialEventLog.h"
#include "services/ISetUpSdkService.h"

using namespace Orlix;

namespace {

class ReadySetUp final : public ISetUpSdkService {
public:
    void Init(std::function<void(bool)> callback) override { callback(true); }
    SdkState GetState() override { return SdkState::Initialized; }
    bool IsReady() override { return true; }
};

struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orlix-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// The parameters of a "game_over" push once the hub has added its own.
AnalyticParams GameOverParams() {
    return AnalyticParams{{"level", 12}, {"move", 40}, {"count", 7},
                          {"Dx", 3},     {"Dy", 5},    {"cumulative_revenue", 0.37f}};
}

void BM_ProductBackEndPush(benchmark::State& state) {
    Folder folder;
    ReadySetUp setUp;
    sdk::ProductAnalyticsLog log(folder.path / "product.jsonl");
    FirebaseAnalyticModule module(setUp, {"rev_all_ad"}, log);
    const AnalyticParams params = GameOverParams();
    for (auto _ : state) {
        module.PushEvent("game_over", 1.0f, params);
    }
    log.Flush();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProductBackEndPush);

void BM_SocialBackEndPush(benchmark::State& state) {
    Folder folder;
    sdk::SocialEventLog log(folder.path / "social.jsonl", {});
    FBAnalyticEvent module(log);
    const AnalyticParams params = GameOverParams();
    for (auto _ : state) {
        module.PushEvent("game_over", 1.0f, params);
    }
    log.Flush();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SocialBackEndPush);

// Appends and writes out lines of the size a typical event takes, rotating at the real limit.
void BM_JsonLinesLogAppendAndFlush(benchmark::State& state) {
    Folder folder;
    sdk::JsonLinesLog log(folder.path / "x.jsonl");
    const nlohmann::ordered_json line = {{"time", "2026-12-24T15:17:59.8685288+00:00"},
                                         {"kind", "event"},
                                         {"name", "game_over"},
                                         {"value", 12.0},
                                         {"params", {{"level", 12}, {"move", 40}, {"count", 7}}}};
    std::int64_t n = 0;
    for (auto _ : state) {
        log.Append(line);
        if (++n % 60 == 0) {
            log.Flush();
        }
    }
    log.Flush();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JsonLinesLogAppendAndFlush);

}  // namespace
