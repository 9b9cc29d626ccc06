// What the analytics report shows, gathered from the SDK logs of one data folder: the level funnel,
// advert displays and revenue over time, and how often each event was sent to each back-end.
//
// The level funnel and the advert figures come from one log: the social log, which receives every
// event unchanged, or the product log when the social one holds no events. A line that is not JSON,
// or lacks a kind or a name, is counted as bad and skipped; the report is built from the rest.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/JsonLinesReader.h"

namespace Orlix {

struct AnalyticsReport {
    struct FileSummary {
        std::string name;  // "product", "social", "attribution"
        std::filesystem::path path;
        int lines = 0;
        int badLines = 0;
        std::vector<std::string> errors;
    };
    struct LevelRow {
        int starts = 0;       // "play_level"
        int firstStarts = 0;  // "play_level_first_time"
        int wins = 0;         // "game_over"
        int replays = 0;      // "replay_level"
        int hints = 0;        // "hint_use_gold", "hint_use_undo", "hint_buy_tube"
    };
    struct EventRow {
        int product = 0;
        int social = 0;
    };
    struct TokenRow {
        int events = 0;
        int revenueEvents = 0;
        double revenue = 0.0;
    };
    // One span of the advert timeline.
    struct AdBucket {
        std::int64_t startTicks = 0;
        int interstitials = 0;  // "show_full_ad"
        int rewarded = 0;       // "show_reward_ad"
        double revenue = 0.0;   // impression revenue ("rev_full_ad", "rev_reward_ad", "rev_banner_ad", "rev")
        double cumulativeRevenue = 0.0;
    };

    std::vector<FileSummary> files;
    // Which log the funnel and the advert figures come from ("social" or "product"), empty when none.
    std::string source;
    std::map<int, LevelRow> levels;
    std::map<std::string, EventRow> events;
    std::map<std::string, TokenRow> tokens;
    std::vector<AdBucket> adBuckets;
    std::int64_t bucketTicks = 0;
    int interstitials = 0;
    int rewarded = 0;
    double totalRevenue = 0.0;
    // Time of the first and the last line with a readable time (100-ns ticks, local time).
    std::optional<std::int64_t> firstTicks;
    std::optional<std::int64_t> lastTicks;

    int BadLines() const;

    // Reads analytics/product.jsonl, social.jsonl and attribution.jsonl (with their rotated files)
    // under dataDir.
    static AnalyticsReport Build(const std::filesystem::path& dataDir);
    // The same from lines already read.
    static AnalyticsReport FromLines(const sdk::JsonLines& product, const sdk::JsonLines& social,
                                     const sdk::JsonLines& attribution);
};

}  // namespace Orlix
