/*
 * Hands out three logs owned by one static holder. An accessor builds its log when the pointer is
 * null, which fixes the file path at that moment, and returns the same object until
 * ResetAnalyticsLogs destroys it. References taken earlier dangle after that reset.
 */
#include "sdk/AnalyticsLogs.h"

#include <memory>

#include "platform/DataFolder.h"
#include "sdk/SocialSdk.h"

namespace sdk {
namespace {

// Made on first use; written out and closed at process end or by ResetAnalyticsLogs.
struct Logs {
    std::unique_ptr<ProductAnalyticsLog> product;
    std::unique_ptr<SocialEventLog> social;
    std::unique_ptr<AttributionEventLog> attribution;
};

Logs& Instances() {
    static Logs logs;
    return logs;
}

}  // namespace

std::filesystem::path AnalyticsLogDir() {
    return platform::DataDir() / "analytics";
}

ProductAnalyticsLog& ProductLog() {
    auto& log = Instances().product;
    if (!log) {
        log = std::make_unique<ProductAnalyticsLog>(AnalyticsLogDir() / "product.jsonl");
    }
    return *log;
}

SocialEventLog& SocialLog() {
    auto& log = Instances().social;
    if (!log) {
        // The log gets a function rather than a value, so the SDK's state can be asked for after
        // the log is made.
        log = std::make_unique<SocialEventLog>(AnalyticsLogDir() / "social.jsonl",
                                               [] { return SocialSdk::IsInitialized(); });
    }
    return *log;
}

AttributionEventLog& AttributionLog() {
    auto& log = Instances().attribution;
    if (!log) {
        log = std::make_unique<AttributionEventLog>(AnalyticsLogDir() / "attribution.jsonl");
    }
    return *log;
}

void FlushAnalyticsLogs() {
    Logs& logs = Instances();
    // Tests the pointers directly, since going through the accessors would create the missing
    // logs.
    if (logs.product) {
        logs.product->Flush();
    }
    if (logs.social) {
        logs.social->Flush();
    }
    if (logs.attribution) {
        logs.attribution->Flush();
    }
}

void ResetAnalyticsLogs() {
    Logs& logs = Instances();
    logs.product.reset();
    logs.social.reset();
    logs.attribution.reset();
}

}  // namespace sdk
