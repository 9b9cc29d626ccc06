/*
 * Writes hand-made analytics logs into a temporary folder, builds a report from them and checks
 * both the figures and the rendered page. The social log supplies the level funnel and the
 * adverts, while the attribution log supplies figures per token. The same social text serves two
 * tests, once split over a rotated file and once whole, and it includes broken lines that must be
 * counted without stopping the build.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "analytics/AnalyticsReport.h"
#include "analytics/AnalyticsReportPage.h"
#include "tests/support/TempDir.h"

using namespace Orlix;

namespace {

// Social lines of two levels, a replay, hints, two adverts with revenue, and broken lines.
const char* const kSocial =
    R"({"time":"2026-03-10T09:00:00+00:00","kind":"event","name":"play_level","value":1.0,"params":{"level":1}}
{"time":"2026-03-10T09:01:00+00:00","kind":"event","name":"hint_use_gold","value":1.0,"params":{"level":1}}
{"time":"2026-03-10T09:02:00+00:00","kind":"event","name":"replay_level","value":1.0,"params":{"level":1}}
{"time":"2026-03-10T09:02:01+00:00","kind":"event","name":"play_level","value":1.0,"params":{"level":1}}
{"time":"2026-03-10T09:03:00+00:00","kind":"event","name":"game_over","value":1.0,"params":{"level":1,"move":12}}
not json at all
{"time":"2026-03-10T09:04:00+00:00","kind":"event","name":"show_full_ad","value":1.0,"params":{}}
{"time":"2026-03-10T09:04:01+00:00","kind":"event","name":"rev_full_ad","value":0.02,"params":{"revenue":0.02}}
{"kind":"event","params":{}}
{"time":"2026-03-10T09:30:00+00:00","kind":"event","name":"play_level_first_time","value":1.0,"params":{"level":2}}
{"time":"2026-03-10T09:30:00+00:00","kind":"event","name":"play_level","value":1.0,"params":{"level":2}}
{"time":"2026-03-10T09:40:00+00:00","kind":"event","name":"show_reward_ad","value":1.0,"params":{}}
{"time":"2026-03-10T09:40:01+00:00","kind":"event","name":"rev_reward_ad","value":0.05,"params":{"revenue":0.05}}
{"time":"2026-03-10T09:45:00+00:00","kind":"event","name":"<b>odd</b>","value":1.0,"params":{}}
{"time":"2026-03-10T09:50:00+00:00","kind":"event","name":"game_ov)";

const char* const kAttribution =
    R"({"time":"2026-03-10T09:00:00+00:00","kind":"event","name":"pl01","token":"pl01","environment":"production"}
{"time":"2026-03-10T09:04:01+00:00","kind":"revenue","name":"ra01","token":"ra01","environment":"production","value":0.02,"amount":0.02,"currency":"USD"}
)";

// The parent folder is created first because an output stream does not create folders. An existing
// file is overwritten.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(AnalyticsReport, BuildsTheFunnelAndAdvertsFromLogsWithBrokenLines) {
    testing_support::TempDir dir;
    // The older half of the social log sits in its rotated file.
    const std::string social = kSocial;
    // The cut falls at the start of the "not json" line, so the rotated half ends with a complete
    // record and the split itself adds no broken line.
    const std::size_t cut = social.find("not json");
    Write(dir / "analytics" / "social.jsonl.1", social.substr(0, cut));
    Write(dir / "analytics" / "social.jsonl", social.substr(cut));
    Write(dir / "analytics" / "attribution.jsonl", kAttribution);

    const AnalyticsReport report = AnalyticsReport::Build(dir.Path());
    EXPECT_EQ(report.source, "social");
    // The text has 15 lines. Three are bad: the plain text, the record without a time or name, and
    // the last one, which breaks off in mid-string. That leaves 12.
    EXPECT_EQ(report.files[1].lines, 12);
    EXPECT_EQ(report.files[1].badLines, 3);
    EXPECT_EQ(report.BadLines(), 3);

    ASSERT_EQ(report.levels.size(), 2u);
    const auto& one = report.levels.at(1);
    // Level 1 has two play_level records, the second following the replay, but a single game_over,
    // which is what counts as a win.
    EXPECT_EQ(one.starts, 2);
    EXPECT_EQ(one.wins, 1);
    EXPECT_EQ(one.replays, 1);
    EXPECT_EQ(one.hints, 1);
    EXPECT_EQ(report.levels.at(2).firstStarts, 1);
    EXPECT_EQ(report.levels.at(2).wins, 0);

    EXPECT_EQ(report.interstitials, 1);
    EXPECT_EQ(report.rewarded, 1);
    // 0.02 from the interstitial plus 0.05 from the rewarded advert. The 0.02 in the attribution
    // log describes the same display and must not be added again.
    EXPECT_NEAR(report.totalRevenue, 0.07, 1e-9);
    ASSERT_FALSE(report.adBuckets.empty());
    EXPECT_NEAR(report.adBuckets.back().cumulativeRevenue, 0.07, 1e-9);
    int displays = 0;
    // Summing over the buckets keeps the check independent of how the displays are divided among
    // them.
    for (const auto& bucket : report.adBuckets) {
        displays += bucket.interstitials + bucket.rewarded;
    }
    EXPECT_EQ(displays, 2);

    // Two starts of level 1 and one of level 2; play_level_first_time is a separate name and is
    // not included.
    EXPECT_EQ(report.events.at("play_level").social, 3);
    EXPECT_EQ(report.tokens.at("ra01").revenueEvents, 1);
    EXPECT_NEAR(report.tokens.at("ra01").revenue, 0.02, 1e-9);
}

TEST(AnalyticsReport, ThePageIsSelfContainedAndEscapesWhatTheLogsSay) {
    testing_support::TempDir dir;
    Write(dir / "analytics" / "social.jsonl", kSocial);
    const std::string page = RenderAnalyticsReportPage(AnalyticsReport::Build(dir.Path()));
    EXPECT_NE(page.find("<svg"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // Nothing is fetched: the only address is the SVG namespace.
    for (std::size_t at = page.find("http"); at != std::string::npos; at = page.find("http", at + 1)) {
        // 26 is the length of the namespace address, so each occurrence must match it in full.
        EXPECT_EQ(page.compare(at, 26, "http://www.w3.org/2000/svg"), 0) << page.substr(at, 40);
    }
    EXPECT_EQ(page.find("<b>odd</b>"), std::string::npos);
    // The escaped form has to be present, since the check above would also pass if the event were
    // missing from the page.
    EXPECT_NE(page.find("&lt;b&gt;odd&lt;/b&gt;"), std::string::npos);
}

TEST(AnalyticsReport, AnEmptyFolderGivesAPageThatSaysSo) {
    testing_support::TempDir dir;
    // With no logs at all the build still returns a report, with an empty source name.
    const AnalyticsReport report = AnalyticsReport::Build(dir.Path());
    EXPECT_TRUE(report.source.empty());
    const std::string page = RenderAnalyticsReportPage(report);
    EXPECT_NE(page.find("No level events yet."), std::string::npos);
    EXPECT_NE(page.find("No advert displays or revenue yet."), std::string::npos);
}

}  // namespace
