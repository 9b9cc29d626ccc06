// The analytics report as one self-contained HTML page a designer opens in a browser: inline CSS
// and SVG pictures, no scripts, nothing fetched. It shows what the logs held (and how many broken
// lines were skipped), the level funnel, advert displays and revenue over time, and the event and
// attribution-token counts.
#pragma once

#include <string>

#include "analytics/AnalyticsReport.h"

namespace Orlix {

std::string RenderAnalyticsReportPage(const AnalyticsReport& report);

}  // namespace Orlix
