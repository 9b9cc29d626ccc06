/*
 * Turns measured levels into text: a single HTML page with inline styles and SVG, and one JSON
 * object per level. The page renderer first counts the verdicts for the tiles, then draws the
 * difficulty curve, then a card with a small board for each level. Boards depend on the page
 * around them: liquids are coloured by `.k<id>` style rules and hidden layers by a shared pattern,
 * both written ahead of the cards. Levels that could not be dealt carry only a counter and an
 * error, so cards, JSON and totals test the error before reading other figures. Nothing here
 * touches files; the caller gets strings.
 */
#include "app/cli/LevelAtlasPage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace Orlix::cli {

namespace {

using Orlix::Solve::SolveVerdict;

// Three outcomes go into one field: true for solved, false for proved unsolvable, null for
// undecided. A reader must not treat null as false.
nlohmann::ordered_json VerdictJson(SolveVerdict verdict) {
    if (verdict == SolveVerdict::Unknown) {
        return nullptr;
    }
    return verdict == SolveVerdict::Solved;
}

// Negative counts stand for "no solution" and become null, while 0 stays a real length. Both arms
// name the JSON type because nullptr and int have no common type.
nlohmann::ordered_json MovesJson(int moves) {
    return moves < 0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(moves);
}

// The `*` in the format takes the number of decimals from the argument. snprintf never writes past
// the buffer and would cut off a longer text.
std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Clamping keeps each channel within 0 to 255, so it always takes two hex digits and the text fits
// the 8 bytes with its terminator. A channel of 0.5 gives 127.5, rounds to 128 and prints as 80.
std::string Hex(const engine::Color& color) {
    auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", channel(color.r), channel(color.g), channel(color.b));
    return buffer;
}

// "12,345"
std::string Thousands(std::size_t value) {
    // Commas go in from the right so the positions still to come do not shift: 1234567 becomes
    // 1234,567 at index 4, then 1,234,567 at index 1. Stopping above 0 keeps a comma from leading
    // a number like 123.
    std::string digits = std::to_string(value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<std::size_t>(i), ",");
    }
    return digits;
}

// Unknown leaves the switch and shares the last return with any value outside the enum. Without a
// default case, compilers can warn when a new verdict is not handled.
const char* VerdictWord(SolveVerdict verdict) {
    switch (verdict) {
        case SolveVerdict::Solved:
            return "solvable";
        case SolveVerdict::Unsolvable:
            return "unsolvable";
        case SolveVerdict::Unknown:
            break;
    }
    return "no verdict in time";
}

// Class names here are used as plain strings by the functions below, so renaming one means
// changing both places. The `.k<id>` colour rules are not listed because they are appended from
// the palette when the page is rendered.
constexpr const char* kStyle = R"(
:root { --ink:#1d2433; --muted:#667085; --line:#e4e7ec; --card:#ffffff; --page:#f4f6fa; --bad:#d92d20; --warn:#dc6803; }
* { box-sizing:border-box; }
body { margin:0; font:14px/1.45 system-ui,-apple-system,"Segoe UI",Roboto,"Noto Sans",sans-serif; color:var(--ink); background:var(--page); }
header { padding:24px 32px 8px; }
h1 { margin:0 0 4px; font-size:24px; }
h2 { margin:28px 0 10px; font-size:18px; }
.sub { color:var(--muted); }
main { padding:0 32px 40px; }
.tiles { display:flex; flex-wrap:wrap; gap:12px; margin-top:16px; }
.tile { background:var(--card); border:1px solid var(--line); border-radius:10px; padding:10px 16px; min-width:120px; }
.tile b { display:block; font-size:22px; }
.tile span { color:var(--muted); font-size:12px; text-transform:uppercase; letter-spacing:.04em; }
.tile.bad b { color:var(--bad); }
.tile.warn b { color:var(--warn); }
.panel { background:var(--card); border:1px solid var(--line); border-radius:10px; padding:12px; overflow-x:auto; }
.chart text { font-size:11px; fill:var(--muted); }
.chart .title { font-size:13px; fill:var(--ink); font-weight:600; }
.chart .band { font-size:11px; fill:#475467; }
.grid { display:grid; grid-template-columns:repeat(auto-fill,minmax(230px,1fr)); gap:12px; }
.card { background:var(--card); border:1px solid var(--line); border-radius:10px; padding:10px 12px; }
.card.bad { border:2px solid var(--bad); }
.card.warn { border:2px solid var(--warn); }
.card h3 { margin:0 0 6px; font-size:14px; display:flex; justify-content:space-between; align-items:baseline; }
.card h3 small { color:var(--muted); font-weight:400; }
.card dl { display:grid; grid-template-columns:auto 1fr; gap:1px 10px; margin:6px 0 0; font-size:12px; }
.card dt { color:var(--muted); }
.card dd { margin:0; }
.tags { display:flex; flex-wrap:wrap; gap:4px; margin-top:4px; }
.tag { font-size:11px; border-radius:999px; padding:1px 8px; background:#eef2f6; color:#344054; }
.tag.bad { background:#fee4e2; color:var(--bad); }
.tag.warn { background:#fef0c7; color:#93370d; }
.tag.hid { background:#ebe9fe; color:#5925dc; }
.tag.bonus { background:#dcfae6; color:#067647; }
.board { display:block; margin:0 auto; }
.legend { display:flex; gap:16px; color:var(--muted); font-size:12px; margin:4px 0 8px 4px; }
.legend i { display:inline-block; width:18px; height:3px; vertical-align:middle; margin-right:6px; }
)";

// The board as the game lays it out: one row up to six tubes, else two rows, the top row the longer.
std::string BoardSvg(const AtlasLevel& level) {
    constexpr double kTubeWidth = 16.0;
    constexpr double kGap = 7.0;
    constexpr double kLayer = 9.0;
    // At least one tube is drawn, so the divisions by the row length below can never be by zero.
    const int n = std::max(level.tubes, 1);
    const int rows = n > 6 ? 2 : 1;
    // Rounds up so the first row takes the odd tube: 11 tubes in 2 rows give 12 / 2 = 6 on top and
    // 5 below.
    const int perRow = (n + rows - 1) / rows;
    // The extra 6 units leave 3 above and 3 below a full stack. A tube of 4 layers is 4 * 9 + 6 =
    // 42 high.
    const double tubeHeight = kLayer * level.tubeSize + 6.0;
    const double width = perRow * (kTubeWidth + kGap) + kGap;
    const double height = rows * (tubeHeight + 10.0) + 4.0;
    std::ostringstream svg;
    svg << "<svg class=\"board\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
        << height << "\" viewBox=\"0 0 " << width << ' ' << height << "\">";
    for (int i = 0; i < n; ++i) {
        const int row = i / perRow;
        const int inRow = row == 0 ? perRow : n - perRow;
        // Centres a shorter row. With 11 tubes the drawing is 6 * 23 + 7 = 145 wide; the top row
        // starts at 7 and the lower row of 5 at (145 - 115 + 7) / 2 = 18.5.
        const double rowStart = (width - inRow * (kTubeWidth + kGap) + kGap) / 2.0;
        const double x = rowStart + (i % perRow) * (kTubeWidth + kGap);
        const double y = 6.0 + row * (tubeHeight + 10.0);
        // A named empty list lets the reference below bind to either arm without copying. A tube
        // index past the dealt list is then drawn as an empty tube.
        const std::vector<int> empty;
        const std::vector<int>& liquids =
            static_cast<std::size_t>(i) < level.level.tubes.size() ? level.level.tubes[static_cast<std::size_t>(i)].liquids
                                                                  : empty;
        // Liquids are listed top first; draw from the bottom up.
        const int count = static_cast<int>(liquids.size());
        for (int k = 0; k < count; ++k) {
            const int fromBottom = count - 1 - k;
            // SVG y grows downwards, so the bottom layer has the largest value. In a tube 42 high
            // the bottom layer starts at y + 30 and the fourth at y + 3.
            const double top = y + tubeHeight - 3.0 - (fromBottom + 1) * kLayer;
            svg << "<rect class=\"k" << liquids[static_cast<std::size_t>(k)] << "\" x=\"" << x + 2 << "\" y=\"" << top
                << "\" width=\"" << kTubeWidth - 4 << "\" height=\"" << kLayer << "\"/>";
            // Index 0 is the top layer, which the player sees. The layers under it keep their
            // colour and get a half-transparent cover, so a designer can read both. The pattern
            // `hidden` is defined once in the page body.
            if (level.isHidden && k > 0) {
                svg << "<rect fill=\"url(#hidden)\" x=\"" << x + 2 << "\" y=\"" << top << "\" width=\""
                    << kTubeWidth - 4 << "\" height=\"" << kLayer << "\"/>";
            }
        }
        // The outline comes after the liquids because SVG paints in document order, and it has to
        // lie over their edges.
        svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << kTubeWidth << "\" height=\"" << tubeHeight
            << "\" rx=\"6\" fill=\"none\" stroke=\"#98a2b3\" stroke-width=\"1.5\"/>";
    }
    svg << "</svg>";
    return svg.str();
}

// One line of a plot. The texts are string literals, so the pointers stay valid and copying a
// series is cheap apart from its values.
struct Series {
    const char* name;
    const char* colour;
    std::vector<std::optional<double>> values;  // by level, nothing where the level has no value
};

// A moving average over `window` levels that skips missing values.
std::vector<std::optional<double>> Smooth(const std::vector<std::optional<double>>& values, int window) {
    // Each output is the mean of the values present within half a window on both sides, clipped at
    // the ends of the list. With a window of 5, position 0 averages positions 0 to 2. Where the
    // whole window is empty the output stays empty; a lone gap is filled from its neighbours.
    std::vector<std::optional<double>> out(values.size());
    const int half = window / 2;
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        double sum = 0.0;
        int count = 0;
        // Indexes are signed here because `i - half` goes below zero near the start.
        for (int j = std::max(0, i - half); j <= std::min(static_cast<int>(values.size()) - 1, i + half); ++j) {
            if (values[static_cast<std::size_t>(j)]) {
                sum += *values[static_cast<std::size_t>(j)];
                ++count;
            }
        }
        if (count > 0) {
            out[static_cast<std::size_t>(i)] = sum / count;
        }
    }
    return out;
}

// A round axis top at or above `value`.
double AxisTop(double value) {
    // The logarithm below needs a positive number, and a top of 1 also keeps the plot's scaling
    // from dividing by zero when all values are 0 or absent.
    if (value <= 0.0) {
        return 1.0;
    }
    // The power of ten at or below the value, to be multiplied by the first step that reaches it.
    // For 37 the power is 10, steps 1, 2 and 2.5 give too little, and 5 gives a top of 50.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (value <= step * power) {
            return step * power;
        }
    }
    return 10.0 * power;
}

// The difficulty curve: one plot per figure over the level counters, the bands shaded behind all of
// them and named once at the top, the levels without a solution marked under each plot.
std::string CurveSvg(const AtlasPage& page) {
    const auto& levels = page.levels;
    const int n = static_cast<int>(levels.size());
    // With no levels there is no first or last counter to read, so the panel stays without a
    // drawing.
    if (n == 0) {
        return {};
    }
    std::vector<Series> plots[3];
    Series hint{"hint solution", "#2e90fa", {}};
    Series shortest{"shortest found", "#12b76a", {}};
    Series branching{"pours per position", "#7a5af8", {}};
    Series dead{"dead-end openings %", "#f04438", {}};
    // Every level adds one entry to every series, even an empty one, because the drawing below
    // finds a value's level by its index. Skipping a level here would shift all later points.
    for (const AtlasLevel& level : levels) {
        hint.values.push_back(level.hintMoves >= 0 ? std::optional<double>(level.hintMoves) : std::nullopt);
        shortest.values.push_back(level.shortestMoves >= 0 ? std::optional<double>(level.shortestMoves)
                                                           : std::nullopt);
        // A solution of 0 moves has no pours along it to average, so the test is stricter than the
        // one for the length.
        branching.values.push_back(level.hintMoves > 0 ? std::optional<double>(level.branching) : std::nullopt);
        const auto share = level.DeadEndShare();
        dead.values.push_back(share ? std::optional<double>(*share * 100.0) : std::nullopt);
    }
    plots[0] = {hint, shortest};
    plots[1] = {branching};
    plots[2] = {dead};
    // Titles are matched to `plots` by position, and the third plot also has its own scale, so a
    // new order must be applied in all three places.
    const char* titles[3] = {"Solution length (moves)", "Branching (pours the game allows per position)",
                             "Openings that lose the level (%)"};

    const double left = 56.0;
    const double width = 1180.0;
    const double plotHeight = 150.0;
    const double bandLabel = 34.0;
    const double gap = 46.0;
    // The height of the label strip, three plots with the space under each, and a caption line: 34
    // + 3 * 196 + 16 = 638 units.
    const double total = bandLabel + 3 * (plotHeight + gap) + 16.0;
    const int from = levels.front().counter;
    const int to = levels.back().counter;
    auto xOf = [&](double counter) {
        // A range of one level has no width to divide by and is put in the middle. The counter is
        // a double so that band edges can fall halfway between two levels.
        return left + (to > from ? (counter - from) / (to - from) : 0.5) * width;
    };
    // The window grows with the range: 2000 levels give 25, so 12 on each side. Below 160 levels
    // it is 1 and the bold line equals the faint one.
    const int window = std::max(1, n / 80);

    std::ostringstream svg;
    // Scales with the page: the drawing's own units are those of a wide window.
    svg << "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\" viewBox=\"0 0 "
        << left + width + 24 << ' ' << total << "\">";
    // Bands behind everything, alternately shaded, named at the top where there is room.
    for (std::size_t b = 0; b < page.bands.size(); ++b) {
        const AtlasBand& band = page.bands[b];
        // Bands reach half a level past their ends so that neighbours meet: one ending at 9 and
        // one starting at 10 share the edge 9.5. At the ends of the range the edge is held to the
        // first and last counter, which keeps the shading inside the plot.
        const double x0 = xOf(band.from - 0.5 < from ? from : band.from - 0.5);
        const double x1 = xOf(band.to + 0.5 > to ? to : band.to + 0.5);
        // The minimum width keeps a band visible when both edges fall on the same point, as in a
        // range of one level.
        svg << "<rect x=\"" << x0 << "\" y=\"" << bandLabel - 4 << "\" width=\"" << std::max(x1 - x0, 0.5)
            << "\" height=\"" << total - bandLabel << "\" fill=\"" << (b % 2 == 0 ? "#eef4ff" : "#f9fafb") << "\"/>";
        svg << "<line x1=\"" << x0 << "\" y1=\"" << bandLabel - 4 << "\" x2=\"" << x0 << "\" y2=\"" << total
            << "\" stroke=\"#c7d7fe\" stroke-dasharray=\"3 3\"/>";
        // Text width is estimated at 7 units a character, so "5 colours" needs more than 63. A
        // single band has no neighbour to run into and always gets its name. Narrower bands get an
        // ellipsis with the name as a tooltip, and those of 12 units or less get nothing.
        if (x1 - x0 > 7.0 * static_cast<double>(band.label.size()) || page.bands.size() == 1) {
            svg << "<text class=\"band\" x=\"" << (x0 + x1) / 2 << "\" y=\"" << bandLabel - 12
                << "\" text-anchor=\"middle\">" << band.label << "</text>";
        } else if (x1 - x0 > 12.0) {
            svg << "<text class=\"band\" x=\"" << (x0 + x1) / 2 << "\" y=\"" << bandLabel - 12
                << "\" text-anchor=\"middle\"><title>" << band.label << "</title>&#8230;</text>";
        }
    }
    for (int p = 0; p < 3; ++p) {
        const double top = bandLabel + p * (plotHeight + gap) + 18.0;
        double max = 0.0;
        for (const Series& series : plots[p]) {
            for (const auto& value : series.values) {
                max = std::max(max, value.value_or(0.0));
            }
        }
        // Percentages keep a fixed scale so that pages can be compared by eye. The other plots fit
        // their largest value, and the two solution lengths share one scale because they share a
        // plot.
        max = p == 2 ? 100.0 : AxisTop(max);
        // Turns the scale over, since SVG y grows downwards: 0 lies on the bottom line and `max`
        // on the top one.
        auto yOf = [&](double value) { return top + plotHeight - value / max * plotHeight; };
        svg << "<text class=\"title\" x=\"" << left << "\" y=\"" << top - 6 << "\">" << titles[p] << "</text>";
        for (int tick = 0; tick <= 4; ++tick) {
            const double value = max * tick / 4.0;
            // Five lines split the scale into quarters. A top of 50 gives 0, 12.5, 25, 37.5 and
            // 50, and only the fractional ones print a decimal.
            svg << "<line x1=\"" << left << "\" y1=\"" << yOf(value) << "\" x2=\"" << left + width << "\" y2=\""
                << yOf(value) << "\" stroke=\"#eaecf0\"/><text x=\"" << left - 6 << "\" y=\"" << yOf(value) + 4
                << "\" text-anchor=\"end\">" << Fixed(value, value == std::floor(value) ? 0 : 1) << "</text>";
        }
        for (const Series& series : plots[p]) {
            // Each level faintly, the moving average over it.
            for (int pass = 0; pass < 2; ++pass) {
                // The raw values go first so the bold average is painted over them.
                const auto values = pass == 0 ? series.values : Smooth(series.values, window);
                svg << "<polyline fill=\"none\" stroke=\"" << series.colour << "\" stroke-width=\""
                    << (pass == 0 ? "0.8" : "2") << "\" stroke-opacity=\"" << (pass == 0 ? "0.35" : "1")
                    << "\" points=\"";
                for (int i = 0; i < n; ++i) {
                    // A missing value adds no point, so the line runs straight from the level
                    // before the gap to the one after it.
                    if (values[static_cast<std::size_t>(i)]) {
                        svg << Fixed(xOf(levels[static_cast<std::size_t>(i)].counter), 1) << ','
                            << Fixed(yOf(*values[static_cast<std::size_t>(i)]), 1) << ' ';
                    }
                }
                svg << "\"/>";
            }
        }
        // Levels without a solution, under the plot.
        for (const AtlasLevel& level : levels) {
            // The marks sit 2 to 9 units under the plot, above the counter labels at 22, and are
            // centred on the level's x. They repeat under each plot so a gap in a line can be
            // matched to its cause.
            if (level.verdict != SolveVerdict::Solved) {
                svg << "<rect x=\"" << xOf(level.counter) - 1.5 << "\" y=\"" << top + plotHeight + 2
                    << "\" width=\"3\" height=\"7\" fill=\""
                    << (level.verdict == SolveVerdict::Unsolvable ? "#d92d20" : "#dc6803") << "\"><title>level "
                    << level.counter + 1 << ": " << VerdictWord(level.verdict) << "</title></rect>";
            }
        }
        // Aims for about eight labels at round distances. A span of 1999 gives 249.9, which rounds
        // up to 250; short ranges fall back to a label for every counter.
        const int step = std::max(1, static_cast<int>(AxisTop((to - from) / 8.0)));
        // Starts at the first multiple of the step that is not below `from`: with a step of 250
        // and a start of 100, 349 / 250 * 250 gives 250. Labels are therefore round counters and
        // not offsets from the start.
        for (int counter = (from + step - 1) / step * step; counter <= to; counter += step) {
            svg << "<text x=\"" << xOf(counter) << "\" y=\"" << top + plotHeight + 22 << "\" text-anchor=\"middle\">"
                << counter << "</text>";
        }
    }
    svg << "<text x=\"" << left + width / 2 << "\" y=\"" << total - 4
        << "\" text-anchor=\"middle\">level counter (level number − 1)</text></svg>";
    return svg.str();
}

std::string Card(const AtlasLevel& level) {
    std::ostringstream card;
    // A level that was not dealt has no board or figures to show, so its card ends with the
    // reason.
    if (!level.error.empty()) {
        card << "<div class=\"card bad\" id=\"c" << level.counter << "\"><h3>Level " << level.counter + 1
             << " <small>counter " << level.counter << "</small></h3><div class=\"tags\"><span class=\"tag bad\">"
             << "cannot be dealt</span></div><dl><dt>Reason</dt><dd>" << level.error << "</dd></dl></div>";
        return card.str();
    }
    // The leading space matters, as the word is joined directly to the class name `card`. A solved
    // level adds nothing and keeps the plain border.
    const char* frame = level.verdict == SolveVerdict::Unsolvable ? " bad"
                        : level.verdict == SolveVerdict::Unknown  ? " warn"
                                                                  : "";
    card << "<div class=\"card" << frame << "\" id=\"c" << level.counter << "\"><h3>Level " << level.counter + 1
         << " <small>counter " << level.counter << "</small></h3>" << BoardSvg(level) << "<div class=\"tags\">";
    if (level.isTutorial) {
        card << "<span class=\"tag\">tutorial</span>";
    }
    if (level.isHidden) {
        card << "<span class=\"tag hid\">hidden layers</span>";
    }
    if (level.isBonusAfter) {
        card << "<span class=\"tag bonus\">bonus level after</span>";
    }
    if (level.verdict == SolveVerdict::Unsolvable) {
        card << "<span class=\"tag bad\">unsolvable</span>";
    } else if (level.verdict == SolveVerdict::Unknown) {
        card << "<span class=\"tag warn\">no verdict in time</span>";
    }
    card << "</div><dl>";
    card << "<dt>Board</dt><dd>" << level.colors << " colours, " << level.tubes << " tubes of " << level.tubeSize
         << "</dd>";
    if (level.hintMoves >= 0) {
        card << "<dt>Hint</dt><dd>" << level.hintMoves << " moves";
        // The second length appears only when it beats the hint, so a card without it means that
        // the other search recorded nothing shorter.
        if (level.shortestMoves >= 0 && level.shortestMoves < level.hintMoves) {
            card << ", shortest found " << level.shortestMoves;
        }
        card << "</dd>";
    }
    card << "<dt>Searched</dt><dd>" << Thousands(level.states) << " states, " << Fixed(level.seconds * 1000.0, 1)
         << " ms</dd>";
    if (level.hintMoves > 0) {
        card << "<dt>Branching</dt><dd>" << Fixed(level.branching, 1) << " pours per position</dd>";
    }
    card << "<dt>Openings</dt><dd>" << level.openings << " pours";
    if (const auto share = level.DeadEndShare()) {
        // The percentage is taken over decided openings, as DeadEndShare is declared, not over the
        // number printed before it. With 8 pours, 2 undecided and 3 losing, it shows 3 of 6, or
        // 50%.
        card << ", " << level.deadOpenings << " lose (" << Fixed(*share * 100.0, 0) << "%)";
    }
    if (level.unknownOpenings > 0) {
        card << ", " << level.unknownOpenings << " undecided";
    }
    card << "</dd>";
    // Present only where the level was measured again with one more empty tube, so no line here
    // says nothing about whether a tube would help.
    if (level.extraTubeVerdict) {
        card << "<dt>First help</dt><dd>the extra tube: "
             << (*level.extraTubeVerdict == SolveVerdict::Solved       ? "then solvable"
                 : *level.extraTubeVerdict == SolveVerdict::Unsolvable ? "still unsolvable"
                                                                       : "no verdict in time")
             << "</dd>";
    }
    card << "</dl></div>";
    return card.str();
}

}  // namespace

// Keys keep the order in which they are set, because the type is ordered_json. dump() without an
// indent escapes line breaks inside strings, so the result is always a single line and the caller
// adds the newline.
std::string LevelAtlasJsonLine(const AtlasLevel& level) {
    nlohmann::ordered_json line;
    line["counter"] = level.counter;
    line["level"] = level.counter + 1;
    // A failed deal gives a short object without the figures. Its verdict is null, as for an
    // undecided level, so readers tell the two apart by the `error` key.
    if (!level.error.empty()) {
        line["verdict"] = nullptr;
        line["error"] = level.error;
        return line.dump();
    }
    line["verdict"] = VerdictJson(level.verdict);
    line["tutorial"] = level.isTutorial;
    line["colors"] = level.colors;
    line["tubes"] = level.tubes;
    line["tubeSize"] = level.tubeSize;
    line["hidden"] = level.isHidden;
    line["bonusAfter"] = level.isBonusAfter;
    line["hintMoves"] = MovesJson(level.hintMoves);
    line["shortestMoves"] = MovesJson(level.shortestMoves);
    line["states"] = level.states;
    line["seconds"] = level.seconds;
    line["branching"] = level.branching;
    line["openings"] = level.openings;
    line["deadOpenings"] = level.deadOpenings;
    line["unknownOpenings"] = level.unknownOpenings;
    const auto share = level.DeadEndShare();
    line["deadEndShare"] = share ? nlohmann::ordered_json(*share) : nlohmann::ordered_json(nullptr);
    // Unlike the other optional figures, this key is left out when there is nothing to report. A
    // null here means the extra tube was tried and the search gave no verdict.
    if (level.extraTubeVerdict) {
        line["extraTube"] = VerdictJson(*level.extraTubeVerdict);
    }
    return line.dump();
}

std::string RenderLevelAtlasPage(const AtlasPage& page) {
    const auto& levels = page.levels;
    int solvable = 0;
    int unsolvable = 0;
    int unknown = 0;
    int hidden = 0;
    int failed = 0;
    double hintSum = 0.0;
    std::size_t maxStates = 0;
    for (const AtlasLevel& level : levels) {
        // Failed levels are counted apart and skipped, or their default verdict would add them to
        // those without one. The four counts therefore add up to the number of levels.
        if (!level.error.empty()) {
            ++failed;
            continue;
        }
        solvable += level.verdict == SolveVerdict::Solved ? 1 : 0;
        unsolvable += level.verdict == SolveVerdict::Unsolvable ? 1 : 0;
        unknown += level.verdict == SolveVerdict::Unknown ? 1 : 0;
        hidden += level.isHidden ? 1 : 0;
        // Levels without a solution hold -1, which would lower the sum, so they add 0. The mean
        // divides by solvable levels only: hints of 20 and 30 plus one unsolvable level give 50 /
        // 2 = 25.
        hintSum += std::max(level.hintMoves, 0);
        maxStates = std::max(maxStates, level.states);
    }
    // The first and last entries give the range, which relies on the levels being in counter
    // order.
    const int from = levels.empty() ? 0 : levels.front().counter;
    const int to = levels.empty() ? 0 : levels.back().counter;

    std::ostringstream html;
    html << "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Orlix Pour level atlas, levels "
         << from + 1 << "–" << to + 1 << "</title><style>" << kStyle;
    for (std::size_t id = 0; id < page.colors.size(); ++id) {
        // Writes one fill rule for each palette entry, numbered from 0. BoardSvg puts the liquid's
        // number into the class name, so the order of the palette must match the numbers in the
        // deal.
        html << ".k" << id << "{fill:" << Hex(page.colors[id]) << "}";
    }
    html << "</style></head><body>";
    // The hidden-layer cover, shared by every board.
    html << "<svg width=\"0\" height=\"0\" style=\"position:absolute\"><defs><pattern id=\"hidden\" width=\"4\" "
            "height=\"4\" patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\"><rect width=\"4\" "
            "height=\"4\" fill=\"#1d2433\" fill-opacity=\"0.35\"/><rect width=\"2\" height=\"4\" fill=\"#ffffff\" "
            "fill-opacity=\"0.35\"/></pattern></defs></svg>";
    html << "<header><h1>Level atlas</h1><div class=\"sub\">Levels " << from + 1 << "–" << to + 1 << " (counters "
         << from << "–" << to << "), "
         << (page.isFinalFlags ? "the shipped final flags" : "the default flags") << "; measured in "
         << Fixed(page.seconds, 1) << " s. Verdicts are the hint solver's within its 3 s budget.</div>";
    html << "<div class=\"tiles\"><div class=\"tile\"><b>" << levels.size() << "</b><span>levels</span></div>"
         << "<div class=\"tile\"><b>" << solvable << "</b><span>solvable</span></div>"
         << "<div class=\"tile" << (unsolvable > 0 ? " bad" : "") << "\"><b>" << unsolvable
         << "</b><span>unsolvable</span></div>"
         << "<div class=\"tile" << (unknown > 0 ? " warn" : "") << "\"><b>" << unknown
         << "</b><span>no verdict</span></div>";
    // The tile for failed deals appears only when there are some, while the counts for unsolvable
    // and undecided levels stay visible at 0 and just lose their warning colour.
    if (failed > 0) {
        html << "<div class=\"tile bad\"><b>" << failed << "</b><span>not dealt</span></div>";
    }
    html << "<div class=\"tile\"><b>" << hidden << "</b><span>hidden-layer levels</span></div>"
         << "<div class=\"tile\"><b>" << Fixed(solvable > 0 ? hintSum / solvable : 0.0, 1)
         << "</b><span>mean hint moves</span></div>"
         << "<div class=\"tile\"><b>" << Thousands(maxStates) << "</b><span>most states searched</span></div>"
         << "</div></header><main>";

    // The legend repeats the line and mark colours that CurveSvg uses, so a colour changed in one
    // has to be changed in the other.
    html << "<h2>Difficulty curve</h2><div class=\"panel\"><div class=\"legend\">"
         << "<span><i style=\"background:#2e90fa\"></i>hint solution</span>"
         << "<span><i style=\"background:#12b76a\"></i>shortest found</span>"
         << "<span><i style=\"background:#7a5af8\"></i>branching</span>"
         << "<span><i style=\"background:#f04438\"></i>openings that lose</span>"
         << "<span><i style=\"background:#d92d20;height:8px;width:4px\"></i>unsolvable</span>"
         << "<span><i style=\"background:#dc6803;height:8px;width:4px\"></i>no verdict</span>"
         << "<span>bold: moving average; shaded: difficulty bands</span></div>"
         << CurveSvg(page) << "</div>";

    // Uses the same condition as the loop below, so the heading shows up only when at least one
    // card will follow it.
    const bool anyAttention = std::any_of(levels.begin(), levels.end(), [](const AtlasLevel& level) {
        return !level.error.empty() || level.verdict != SolveVerdict::Solved;
    });
    if (anyAttention) {
        html << "<h2>Needs a look</h2><div class=\"grid\">";
        for (const AtlasLevel& level : levels) {
            if (!level.error.empty() || level.verdict != SolveVerdict::Solved) {
                html << Card(level);
            }
        }
        html << "</div>";
    }
    // Levels from the section above appear again here, so this grid is complete and in counter
    // order.
    html << "<h2>Every level</h2><div class=\"grid\">";
    for (const AtlasLevel& level : levels) {
        html << Card(level);
    }
    html << "</div></main></body></html>\n";
    return html.str();
}

}  // namespace Orlix::cli
