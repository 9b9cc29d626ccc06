// The process's three analytics SDK stand-ins, each writing its file in the data folder's
// "analytics" folder: product.jsonl, social.jsonl and attribution.jsonl.
//
// Each is made on first use, with the data folder of that moment (so the app sets --data-dir before
// anything pushes), and lives until the process ends, when what it still buffers is written.
#pragma once

#include <filesystem>

#include "sdk/AttributionSdk.h"
#include "sdk/ProductAnalyticsSdk.h"
#include "sdk/SocialSdk.h"

namespace sdk {

// The data folder's "analytics" folder.
std::filesystem::path AnalyticsLogDir();

ProductAnalyticsSdk& ProductAnalytics();
SocialSdk& Social();
AttributionSdk& Attribution();

// Writes what the SDKs made so far still buffer (on pause and quit); makes none of them.
void FlushAnalyticsSdks();

}  // namespace sdk
