#include "sdk/AnalyticsLogs.h"

#include <atomic>

#include "platform/DataFolder.h"

namespace sdk {
namespace {

std::atomic<ProductAnalyticsLog*> g_Product{nullptr};
std::atomic<SocialEventLog*> g_Social{nullptr};
std::atomic<AttributionEventLog*> g_Attribution{nullptr};

}  // namespace

std::filesystem::path AnalyticsLogDir() {
    return platform::DataDir() / "analytics";
}

ProductAnalyticsLog& ProductLog() {
    static ProductAnalyticsLog log(AnalyticsLogDir() / "product.jsonl");
    g_Product = &log;
    return log;
}

SocialEventLog& SocialLog() {
    static SocialEventLog log(AnalyticsLogDir() / "social.jsonl", {});
    g_Social = &log;
    return log;
}

AttributionEventLog& AttributionLog() {
    static AttributionEventLog log(AnalyticsLogDir() / "attribution.jsonl");
    g_Attribution = &log;
    return log;
}

void FlushAnalyticsLogs() {
    if (ProductAnalyticsLog* log = g_Product.load()) {
        log->Flush();
    }
    if (SocialEventLog* log = g_Social.load()) {
        log->Flush();
    }
    if (AttributionEventLog* log = g_Attribution.load()) {
        log->Flush();
    }
}

}  // namespace sdk
