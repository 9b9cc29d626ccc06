/*
 * Flushes the buffered SDK logs on pause and on quit; a resume does nothing.
 */
#include "analytics/AnalyticsLogFlusher.h"

#include "sdk/AnalyticsLogs.h"

namespace Orlix {

void AnalyticsLogFlusher::OnApplicationPause(bool paused) {
    if (paused) {
        sdk::FlushAnalyticsLogs();
    }
}

void AnalyticsLogFlusher::OnApplicationQuit() {
    sdk::FlushAnalyticsLogs();
}

}  // namespace Orlix
