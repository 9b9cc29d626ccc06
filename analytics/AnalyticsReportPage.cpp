/*
 * Writes a finished AnalyticsReport out as one HTML string, card by card from top to bottom. The
 * small helpers format numbers, times and escaped text; FunnelSvg and AdvertSvg build on them and
 * on the axis helpers to draw the two charts as inline SVG. The report is only read, and no state
 * is kept between calls. Both chart functions divide by the number of levels or buckets, so the
 * page calls them only after checking that there is something to draw.
 */
#include "analytics/AnalyticsReportPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/DateTime.h"

namespace Orlix {

namespace {

// A legend entry and its bars use the same constant, so they keep matching when a colour is
// changed. The two charts share blue and green for different series.
const char* const kStartColour = "#4a90d9";
const char* const kWinColour = "#3bb273";
const char* const kReplayColour = "#f2a541";
const char* const kHintColour = "#a566c9";
const char* const kInterColour = "#4a90d9";
const char* const kRewardColour = "#3bb273";
const char* const kRevenueColour = "#e0524f";

// For text that comes from logs, paths or reader errors. The ampersand is replaced as each
// character is read, so the entities written here are not escaped a second time. Bytes outside the
// four cases, including multi-byte UTF-8, pass through unchanged.
std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    // snprintf cuts the text at 63 characters rather than writing past the buffer.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string TimeText(std::int64_t ticks) {
    const auto time = platform::DateTime::FromTicks(ticks);
    if (!time) {
        // Ticks that DateTime cannot represent show as a question mark instead of stopping the
        // page.
        return "?";
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", time->Year(), time->Month(), time->Day(),
                  time->Hour(), time->Minute());
    return buffer;
}

// A round axis top at or above `value` (1, 2 or 5 times a power of ten).
double NiceCeiling(double value) {
    // Zero still gets an axis of height 1, because the charts divide by the result.
    if (value <= 0.0) {
        return 1.0;
    }
    // The power of ten at or below the value is the base of the search. For 37 it is 10; 10 and 20
    // are too small, so the top becomes 50. For 7 it is 1, and only the step of 10 is large
    // enough.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 5.0, 10.0}) {
        if (value <= step * power) {
            return step * power;
        }
    }
    return 10.0 * power;
}

void Legend(std::ostringstream& svg, double x, double y, const char* colour, const char* label) {
    // y is the text baseline: the square starts 10 above it and the label 18 to its right. The
    // label is written unescaped, so it must be fixed text without markup characters.
    svg << "<rect x=\"" << x << "\" y=\"" << y - 10 << "\" width=\"12\" height=\"12\" rx=\"2\" fill=\""
        << colour << "\"/><text x=\"" << x + 18 << "\" y=\"" << y << "\" class=\"legend\">" << label
        << "</text>";
}

// How many grid steps an axis up to `max` gets: whole-number steps for counts.
int Divisions(double max, bool isCount) {
    if (!isCount) {
        return 4;
    }
    // The largest count that divides the top evenly wins, because YAxis prints labels without
    // decimals. A top of 50 gets 5 steps of 10, a top of 2 gets 2 steps of 1, and a top of 1 falls
    // through to a single step.
    for (int d : {5, 4, 2}) {
        if (std::fmod(max, d) == 0.0) {
            return d;
        }
    }
    return 1;
}

// Horizontal grid lines with their values on the left.
void YAxis(std::ostringstream& svg, double left, double top, double width, double height, double max,
           int divisions) {
    for (int i = 0; i <= divisions; ++i) {
        // SVG y grows downwards, so step 0 lies on the bottom edge and the last step on the top
        // edge. The divisions must be at least 1.
        const double y = top + height - height * i / divisions;
        svg << "<line x1=\"" << left << "\" y1=\"" << y << "\" x2=\"" << left + width << "\" y2=\"" << y
            << "\" class=\"grid\"/><text x=\"" << left - 8 << "\" y=\"" << y + 4 << "\" class=\"axis\" "
            << "text-anchor=\"end\">" << Fixed(max * i / divisions, 0) << "</text>";
    }
}

std::string FunnelSvg(const AnalyticsReport& report) {
    // The scale covers just the four series that are drawn; first starts appear in the table below
    // the chart and not here.
    int top = 0;
    for (const auto& [level, row] : report.levels) {
        top = std::max({top, row.starts, row.wins, row.replays, row.hints});
    }
    const double max = NiceCeiling(top);
    const double left = 56;
    const double plotTop = 40;
    const double height = 260;
    // Each level gets an equal share of 880 units, held between 44 and 120. Five levels would get
    // 176 and are held to 120, making the plot 600 wide; thirty would get 29 and are raised to 44,
    // making it 1320 wide. The report must hold at least one level.
    const double group = std::clamp(880.0 / static_cast<double>(report.levels.size()), 44.0, 120.0);
    const double width = group * static_cast<double>(report.levels.size());
    // Twelve units of every group are kept as a gap, six on each side, and the rest is split among
    // four bars. A group of 120 gives 27 per bar.
    const double bar = (group - 12) / 4.0;

    std::ostringstream svg;
    // Never narrower than the legend.
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << std::max(left + width + 20, 420.0)
        << "\" height=\"" << plotTop + height + 50 << "\" role=\"img\" aria-label=\"Level funnel\">";
    Legend(svg, left, 20, kStartColour, "starts");
    Legend(svg, left + 90, 20, kWinColour, "wins");
    Legend(svg, left + 170, 20, kReplayColour, "replays");
    Legend(svg, left + 265, 20, kHintColour, "hints");
    YAxis(svg, left, plotTop, width, height, max, Divisions(max, true));
    std::size_t index = 0;
    for (const auto& [level, row] : report.levels) {
        const double x0 = left + group * static_cast<double>(index) + 6;
        // The values and colours are matched by position, in the same order as the legend; a new
        // series needs a change in all three places and in the bar width.
        const int values[] = {row.starts, row.wins, row.replays, row.hints};
        const char* colours[] = {kStartColour, kWinColour, kReplayColour, kHintColour};
        for (int s = 0; s < 4; ++s) {
            // With a top of 50, 30 starts give 260 * 30 / 50 = 156 units. The rectangle starts at
            // its upper edge, so y is the plot's bottom minus that height.
            const double h = height * values[s] / max;
            svg << "<rect x=\"" << x0 + bar * s << "\" y=\"" << plotTop + height - h << "\" width=\""
                << bar - 1 << "\" height=\"" << h << "\" fill=\"" << colours[s] << "\"><title>level " << level
                << ": " << values[s] << "</title></rect>";
        }
        svg << "<text x=\"" << x0 + bar * 2 << "\" y=\"" << plotTop + height + 18
            << "\" class=\"axis\" text-anchor=\"middle\">" << level << "</text>";
        ++index;
    }
    svg << "<text x=\"" << left + width / 2 << "\" y=\"" << plotTop + height + 42
        << "\" class=\"axis\" text-anchor=\"middle\">level</text></svg>";
    return svg.str();
}

std::string AdvertSvg(const AnalyticsReport& report) {
    int top = 0;
    for (const auto& bucket : report.adBuckets) {
        // The two kinds of advert are stacked in one bar, so the scale must fit their sum and not
        // the larger of them.
        top = std::max(top, bucket.interstitials + bucket.rewarded);
    }
    const double maxCount = NiceCeiling(top);
    // The last bucket holds the full running sum, which is the highest point of the curve as long
    // as no revenue is negative.
    const double maxRevenue =
        NiceCeiling(report.adBuckets.empty() ? 0.0 : report.adBuckets.back().cumulativeRevenue);
    const double left = 56;
    const double plotTop = 40;
    const double height = 240;
    // The timeline has at most 24 buckets when it comes from FromLines; 860 / 24 is just below 36,
    // so the slot is raised to 36 and the plot is 864 wide.
    const double slot = std::clamp(860.0 / static_cast<double>(report.adBuckets.size()), 36.0, 110.0);
    const double width = slot * static_cast<double>(report.adBuckets.size());

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << std::max(left + width + 70, 560.0)
        << "\" height=\"" << plotTop + height + 60
        << "\" role=\"img\" aria-label=\"Advert displays and revenue\">";
    Legend(svg, left, 20, kInterColour, "interstitials");
    Legend(svg, left + 120, 20, kRewardColour, "rewarded");
    Legend(svg, left + 225, 20, kRevenueColour, "cumulative revenue (USD, right axis)");
    YAxis(svg, left, plotTop, width, height, maxCount, Divisions(maxCount, true));
    // The right axis has its own scale and always four steps. Tops below one dollar get a third
    // decimal, so that a top of 0.5 can show its steps of 0.125 exactly.
    for (int i = 0; i <= 4; ++i) {
        const double y = plotTop + height - height * i / 4.0;
        svg << "<text x=\"" << left + width + 8 << "\" y=\"" << y + 4 << "\" class=\"axis\">$"
            << Fixed(maxRevenue * i / 4.0, maxRevenue < 1.0 ? 3 : 2) << "</text>";
    }
    // The curve's points are gathered in a separate stream during the loop, because the polyline
    // is one element and is written after the bars so that it lies on top of them.
    std::ostringstream line;
    for (std::size_t i = 0; i < report.adBuckets.size(); ++i) {
        const auto& bucket = report.adBuckets[i];
        const double x0 = left + slot * static_cast<double>(i) + 4;
        const double hInter = height * bucket.interstitials / maxCount;
        const double hReward = height * bucket.rewarded / maxCount;
        svg << "<rect x=\"" << x0 << "\" y=\"" << plotTop + height - hInter << "\" width=\"" << slot - 8
            << "\" height=\"" << hInter << "\" fill=\"" << kInterColour << "\"><title>"
            << bucket.interstitials << " interstitials</title></rect>";
        // The rewarded part starts where the interstitial part ends, so its y is raised by both
        // heights.
        svg << "<rect x=\"" << x0 << "\" y=\"" << plotTop + height - hInter - hReward << "\" width=\""
            << slot - 8 << "\" height=\"" << hReward << "\" fill=\"" << kRewardColour << "\"><title>"
            << bucket.rewarded << " rewarded</title></rect>";
        const double cx = x0 + (slot - 8) / 2;
        const double cy = plotTop + height - height * bucket.cumulativeRevenue / maxRevenue;
        line << (i == 0 ? "" : " ") << cx << "," << cy;
        svg << "<circle cx=\"" << cx << "\" cy=\"" << cy << "\" r=\"3\" fill=\"" << kRevenueColour
            << "\"><title>$" << Fixed(bucket.cumulativeRevenue, 4) << "</title></circle>";
        // Time labels are wider than a narrow slot, so with many buckets only some get one: 24
        // buckets give every fourth, six labels in all. Below six buckets the division yields
        // zero, and the lower bound of 1 prevents a remainder by zero.
        if (i % std::max<std::size_t>(1, report.adBuckets.size() / 6) == 0) {
            svg << "<text x=\"" << cx << "\" y=\"" << plotTop + height + 18
                << "\" class=\"axis\" text-anchor=\"middle\">" << TimeText(bucket.startTicks) << "</text>";
        }
    }
    svg << "<polyline points=\"" << line.str() << "\" fill=\"none\" stroke=\"" << kRevenueColour
        << "\" stroke-width=\"2\"/></svg>";
    return svg.str();
}

// The inline SVG is styled by this same sheet, so grid, axis and legend must match the class names
// written by the drawing helpers. The card's overflow-x lets a chart wider than the window scroll
// inside its card.
const char* const kStyle =
    R"(body{font-family:"DejaVu Sans",Helvetica,Arial,sans-serif;margin:24px;color:#243040;background:#f5f7fb}
h1{font-size:26px;margin:0 0 4px}h2{font-size:19px;margin:0 0 10px}
.card{background:#fff;border-radius:10px;padding:16px 20px;box-shadow:0 1px 3px rgba(0,0,0,.12);margin-bottom:18px;overflow-x:auto}
.muted{color:#6b7785}.warn{color:#b3261e;font-weight:bold}
table{border-collapse:collapse;font-size:14px}th,td{padding:4px 12px;text-align:right;border-bottom:1px solid #e3e7ee}
th:first-child,td:first-child,.text{text-align:left}th{background:#eef2f8}
.grid{stroke:#e3e7ee;stroke-width:1}.axis{font-size:11px;fill:#6b7785}.legend{font-size:12px;fill:#243040}
.tiles{display:flex;gap:14px;flex-wrap:wrap}.tile{background:#eef2f8;border-radius:8px;padding:8px 14px}
.tile b{display:block;font-size:20px})";

}  // namespace

std::string RenderAnalyticsReportPage(const AnalyticsReport& report) {
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Orlix Pour "
            "analytics</title>"
         << "<style>" << kStyle << "</style></head><body>\n<h1>Orlix Pour analytics</h1>";
    // The line is left out when no log line had a readable time. The source name needs no
    // escaping, as FromLines sets it to a fixed word.
    if (report.firstTicks && report.lastTicks) {
        html << "<p class=\"muted\">From " << TimeText(*report.firstTicks) << " to "
             << TimeText(*report.lastTicks)
             << (report.source.empty() ? "" : "; funnel and adverts from the " + report.source + " log")
             << "</p>";
    }

    html << "<div class=\"card\"><h2>Logs read</h2><table><tr><th>log</th><th "
            "class=\"text\">file</th><th>lines</th>"
         << "<th>bad lines skipped</th></tr>";
    for (const auto& file : report.files) {
        html << "<tr><td>" << Escape(file.name) << "</td><td class=\"text\">" << Escape(file.path.string())
             << "</td><td>" << file.lines << "</td><td" << (file.badLines > 0 ? " class=\"warn\"" : "") << ">"
             << file.badLines << "</td></tr>";
        // Reader errors follow their file as extra rows: one empty cell and one across three
        // columns fill the table's four.
        for (const auto& error : file.errors) {
            html << "<tr><td></td><td colspan=\"3\" class=\"warn\">" << Escape(error) << "</td></tr>";
        }
    }
    html << "</table></div>\n";

    html << "<div class=\"card\"><h2>Level funnel</h2>";
    if (report.levels.empty()) {
        html << "<p class=\"muted\">No level events yet.</p>";
    } else {
        html << FunnelSvg(report)
             << "<table><tr><th>level</th><th>starts</th><th>first starts</th><th>wins</th>"
             << "<th>win rate</th><th>replays</th><th>hints</th></tr>";
        for (const auto& [level, row] : report.levels) {
            html << "<tr><td>" << level << "</td><td>" << row.starts << "</td><td>" << row.firstStarts
                 << "</td><td>" << row.wins << "</td><td>"
                 << (row.starts > 0 ? Fixed(100.0 * row.wins / row.starts, 0) + "%" : std::string("-"))
                 << "</td><td>" << row.replays << "</td><td>" << row.hints << "</td></tr>";
        }
        html << "</table>";
    }
    html << "</div>\n";

    // The tiles show the totals, which include adverts without a readable time, so they can be
    // above zero even when the timeline below is empty.
    html << "<div class=\"card\"><h2>Adverts and revenue</h2><div class=\"tiles\">"
         << "<div class=\"tile\"><b>" << report.interstitials << "</b>interstitials</div>"
         << "<div class=\"tile\"><b>" << report.rewarded << "</b>rewarded adverts</div>"
         << "<div class=\"tile\"><b>$" << Fixed(report.totalRevenue, 4)
         << "</b>impression revenue</div></div>";
    if (report.adBuckets.empty()) {
        html << "<p class=\"muted\">No advert displays or revenue yet.</p>";
    } else {
        // Bucket lengths are whole minutes, so the integer division loses nothing; a six-hour step
        // shows as 360 minutes.
        html << "<p class=\"muted\">Per " << report.bucketTicks / (platform::DateTime::TicksPerSecond * 60)
             << " minutes</p>" << AdvertSvg(report);
    }
    html << "</div>\n";

    html << "<div class=\"card\"><h2>Events</h2>";
    if (report.events.empty()) {
        html << "<p class=\"muted\">No events yet.</p>";
    } else {
        html << "<table><tr><th>event</th><th>product</th><th>social</th></tr>";
        for (const auto& [name, row] : report.events) {
            // Event names come straight from the log lines and must be escaped, as must the tokens
            // in the next table.
            html << "<tr><td>" << Escape(name) << "</td><td>" << row.product << "</td><td>" << row.social
                 << "</td></tr>";
        }
        html << "</table>";
    }
    // Closes the events card and opens the token card in one string, so the two must be moved
    // together.
    html << "</div>\n<div class=\"card\"><h2>Attribution tokens</h2>";
    if (report.tokens.empty()) {
        html << "<p class=\"muted\">No attribution events yet.</p>";
    } else {
        html << "<table><tr><th>token</th><th>events</th><th>with revenue</th><th>revenue (USD)</th></tr>";
        for (const auto& [token, row] : report.tokens) {
            html << "<tr><td>" << Escape(token) << "</td><td>" << row.events << "</td><td>"
                 << row.revenueEvents << "</td><td>" << Fixed(row.revenue, 4) << "</td></tr>";
        }
        html << "</table>";
    }
    html << "</div>\n</body></html>\n";
    return html.str();
}

}  // namespace Orlix
