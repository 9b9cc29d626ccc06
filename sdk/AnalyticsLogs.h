// The process's three analytics SDK logs, each writing its file in the data folder's "analytics"
// folder: product.jsonl, social.jsonl and attribution.jsonl.
//
// Each is made on first use, with the data folder of that moment (so the app sets --data-dir before
// anything pushes), and lives until the process ends, when what it still buffers is written. The
// social log takes calls once the social SDK reports itself initialised.
#pragma once

#include <filesystem>

#include "sdk/AttributionEventLog.h"
#include "sdk/ProductAnalyticsLog.h"
#include "sdk/SocialEventLog.h"

namespace sdk {

// The data folder's "analytics" folder.
std::filesystem::path AnalyticsLogDir();

ProductAnalyticsLog& ProductLog();
SocialEventLog& SocialLog();
AttributionEventLog& AttributionLog();

// Writes what the logs made so far still buffer (on pause and quit); makes none of them.
void FlushAnalyticsLogs();

// Writes out and closes the logs, so the next use opens them in the data folder of that moment.
// Tests only, between two games: nothing may still hold one of them.
void ResetAnalyticsLogs();

}  // namespace sdk
