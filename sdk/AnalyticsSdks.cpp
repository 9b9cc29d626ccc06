/*
 * Hands out three SDK objects, each a function-local static built on its accessor's first call
 * with the path of that moment. The accessor also publishes the object's address in an atomic
 * pointer, which is how FlushAnalyticsSdks reaches it without constructing anything.
 */
#include "sdk/AnalyticsSdks.h"

#include <atomic>

#include "platform/DataFolder.h"

namespace sdk {
namespace {

// Null until the matching accessor has run; these point to the statics and own nothing.
std::atomic<ProductAnalyticsSdk*> g_Product{nullptr};
std::atomic<SocialSdk*> g_Social{nullptr};
std::atomic<AttributionSdk*> g_Attribution{nullptr};

}  // namespace

std::filesystem::path AnalyticsLogDir() {
    return platform::DataDir() / "analytics";
}

ProductAnalyticsSdk& ProductAnalytics() {
    static ProductAnalyticsSdk sdk(AnalyticsLogDir() / "product.jsonl");
    g_Product = &sdk;
    return sdk;
}

SocialSdk& Social() {
    static SocialSdk sdk(AnalyticsLogDir() / "social.jsonl");
    g_Social = &sdk;
    return sdk;
}

AttributionSdk& Attribution() {
    static AttributionSdk sdk(AnalyticsLogDir() / "attribution.jsonl");
    g_Attribution = &sdk;
    return sdk;
}

void FlushAnalyticsSdks() {
    if (ProductAnalyticsSdk* sdk = g_Product.load()) {
        sdk->Flush();
    }
    if (SocialSdk* sdk = g_Social.load()) {
        sdk->Flush();
    }
    if (AttributionSdk* sdk = g_Attribution.load()) {
        sdk->Flush();
    }
}

}  // namespace sdk
