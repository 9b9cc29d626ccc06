/*
 * Condenses three JSON-lines logs into the figures of one report. Build reads the files and hands
 * them to FromLines, which filters each log through UsableLines and then works on pointers to the
 * accepted lines. A first pass over these finds the time range and counts events and tokens per
 * log. A second pass, over one chosen log only, fills the level rows, advert totals and a list of
 * timed advert moments. The timeline is cut from that list last, because its span length depends
 * on the earliest and latest moment.
 */
#include "analytics/AnalyticsReport.h"

#include <algorithm>
#include <set>

#include "platform/DateTime.h"

namespace Orlix {

namespace {

const std::set<std::string> kHintEvents = {"hint_use_gold", "hint_use_undo", "hint_buy_tube"};
const std::set<std::string> kRevenueEvents = {"rev_full_ad", "rev_reward_ad", "rev_banner_ad", "rev"};

// At most this many spans on the advert timeline.
constexpr int kMaxBuckets = 24;

// The lines of one file that have a kind and a name; the others are counted as bad.
std::vector<const nlohmann::json*> UsableLines(const sdk::JsonLines& read,
                                               AnalyticsReport::FileSummary& summary) {
    // The pointers refer into read.lines, so the caller must keep that object alive and unchanged
    // while it uses the result. The bad count starts from what the reader already rejected and
    // grows by the lines refused here.
    std::vector<const nlohmann::json*> usable;
    summary.badLines = read.badLines;
    summary.errors = read.errors;
    for (const nlohmann::json& line : read.lines) {
        const auto kind = line.find("kind");
        const auto name = line.find("name");
        if (kind == line.end() || !kind->is_string() || name == line.end() || !name->is_string()) {
            ++summary.badLines;
            continue;
        }
        usable.push_back(&line);
    }
    summary.lines = static_cast<int>(usable.size());
    return usable;
}

// A line without a readable time still counts everywhere else; it is only left out of the time
// range and the timeline.
std::optional<std::int64_t> TicksOf(const nlohmann::json& line) {
    const auto time = line.find("time");
    if (time == line.end() || !time->is_string()) {
        return std::nullopt;
    }
    const auto parsed = platform::DateTime::ParseIso8601(time->get<std::string>());
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->Ticks();
}

// The const operator[] needs the key to exist, so this may only be given lines that passed
// UsableLines.
bool IsEvent(const nlohmann::json& line) {
    return line["kind"] == "event";
}

// Only a JSON integer counts as a level: 3 is taken, while 3.0 or "3" gives nothing and the event
// stays out of the funnel.
std::optional<int> LevelOf(const nlohmann::json& line) {
    const auto params = line.find("params");
    if (params == line.end() || !params->is_object()) {
        return std::nullopt;
    }
    const auto level = params->find("level");
    if (level == params->end() || !level->is_number_integer()) {
        return std::nullopt;
    }
    return level->get<int>();
}

// A missing or non-numeric value counts as zero, so one odd line cannot break a sum.
double NumberOf(const nlohmann::json& line, const char* key) {
    const auto value = line.find(key);
    return value != line.end() && value->is_number() ? value->get<double>() : 0.0;
}

// The span length for the timeline: a whole minute, hour or day count that fits kMaxBuckets spans.
std::int64_t BucketTicks(std::int64_t span) {
    constexpr std::int64_t minute = platform::DateTime::TicksPerSecond * 60;
    for (std::int64_t step :
         {minute, 5 * minute, 15 * minute, 60 * minute, 6 * 60 * minute, 24 * 60 * minute}) {
        // A span touches span / step + 1 buckets, hence the strict comparison. For 30 minutes, 30
        // / 1 is too many but 30 / 5 = 6 fits, giving 5-minute steps and 7 buckets.
        if (span / step < kMaxBuckets) {
            return step;
        }
    }
    const std::int64_t day = 24 * 60 * minute;
    // Longer spans use whole days. For 24 days, 24 / 24 + 1 gives 2-day steps and 13 buckets.
    return day * (span / day / kMaxBuckets + 1);
}

}  // namespace

int AnalyticsReport::BadLines() const {
    int bad = 0;
    for (const FileSummary& file : files) {
        bad += file.badLines;
    }
    return bad;
}

AnalyticsReport AnalyticsReport::Build(const std::filesystem::path& dataDir) {
    const std::filesystem::path folder = dataDir / "analytics";
    AnalyticsReport report = FromLines(sdk::ReadJsonLinesWithRotations(folder / "product.jsonl"),
                                       sdk::ReadJsonLinesWithRotations(folder / "social.jsonl"),
                                       sdk::ReadJsonLinesWithRotations(folder / "attribution.jsonl"));
    // The indexes rely on the order in which FromLines creates the summaries. FromLines itself
    // knows no paths and leaves them empty.
    report.files[0].path = folder / "product.jsonl";
    report.files[1].path = folder / "social.jsonl";
    report.files[2].path = folder / "attribution.jsonl";
    return report;
}

AnalyticsReport AnalyticsReport::FromLines(const sdk::JsonLines& product, const sdk::JsonLines& social,
                                           const sdk::JsonLines& attribution) {
    AnalyticsReport report;
    report.files = {{"product", {}, 0, 0, {}}, {"social", {}, 0, 0, {}}, {"attribution", {}, 0, 0, {}}};
    const auto productLines = UsableLines(product, report.files[0]);
    const auto socialLines = UsableLines(social, report.files[1]);
    const auto attributionLines = UsableLines(attribution, report.files[2]);

    for (const auto* lines : {&productLines, &socialLines, &attributionLines}) {
        for (const nlohmann::json* line : *lines) {
            if (const auto ticks = TicksOf(*line)) {
                // value_or lets the first readable time set both ends, so the two optionals are
                // either both set or both empty.
                report.firstTicks = std::min(report.firstTicks.value_or(*ticks), *ticks);
                report.lastTicks = std::max(report.lastTicks.value_or(*ticks), *ticks);
            }
        }
    }

    int productEvents = 0;
    int socialEvents = 0;
    for (const nlohmann::json* line : productLines) {
        if (IsEvent(*line)) {
            // Both logs add to the same row by event name, so an event seen in only one of them
            // shows zero for the other.
            ++report.events[(*line)["name"].get<std::string>()].product;
            ++productEvents;
        }
    }
    for (const nlohmann::json* line : socialLines) {
        if (IsEvent(*line)) {
            ++report.events[(*line)["name"].get<std::string>()].social;
            ++socialEvents;
        }
    }
    for (const nlohmann::json* line : attributionLines) {
        const auto token = line->find("token");
        // Lines without a text token are grouped under their name instead. Lines of every kind are
        // counted here, and revenue lines also add their amount.
        TokenRow& row =
            report.tokens[token != line->end() && token->is_string() ? token->get<std::string>()
                                                                     : (*line)["name"].get<std::string>()];
        ++row.events;
        if ((*line)["kind"] == "revenue") {
            ++row.revenueEvents;
            row.revenue += NumberOf(*line, "amount");
        }
    }

    // One log is chosen as a whole and never mixed with the other, since an event sent to both
    // would otherwise be counted twice. A single social event is enough to choose the social log.
    const std::vector<const nlohmann::json*>* source = nullptr;
    if (socialEvents > 0) {
        report.source = "social";
        source = &socialLines;
    } else if (productEvents > 0) {
        report.source = "product";
        source = &productLines;
    }
    if (source == nullptr) {
        // Without any event the source stays empty and the level and advert figures keep their
        // defaults, but the file, time and token results are already filled.
        return report;
    }

    struct AdMoment {
        std::int64_t ticks;
        int interstitials;
        int rewarded;
        double revenue;
    };
    std::vector<AdMoment> moments;
    for (const nlohmann::json* line : *source) {
        if (!IsEvent(*line)) {
            continue;
        }
        const std::string name = (*line)["name"].get<std::string>();
        // The map is touched only inside a matching branch, so an event that carries a level but
        // has another name creates no empty row.
        if (const auto level = LevelOf(*line)) {
            if (name == "play_level") {
                ++report.levels[*level].starts;
            } else if (name == "play_level_first_time") {
                ++report.levels[*level].firstStarts;
            } else if (name == "game_over") {
                ++report.levels[*level].wins;
            } else if (name == "replay_level") {
                ++report.levels[*level].replays;
            } else if (kHintEvents.count(name) != 0) {
                ++report.levels[*level].hints;
            }
        }
        const bool isInter = name == "show_full_ad";
        const bool isReward = name == "show_reward_ad";
        const bool isRevenue = kRevenueEvents.count(name) != 0;
        if (!isInter && !isReward && !isRevenue) {
            continue;
        }
        // The product log carries the level as its value, so revenue is read from its parameter there.
        double revenue = 0.0;
        if (isRevenue) {
            const auto params = line->find("params");
            revenue = report.source == "product" && params != line->end() && params->is_object()
                          ? NumberOf(*params, "revenue")
                          : NumberOf(*line, "value");
        }
        // Totals are added before the time is checked, so they can be higher than the sum of the
        // buckets when some lines have no readable time.
        report.interstitials += isInter ? 1 : 0;
        report.rewarded += isReward ? 1 : 0;
        report.totalRevenue += revenue;
        if (const auto ticks = TicksOf(*line)) {
            moments.push_back({*ticks, isInter ? 1 : 0, isReward ? 1 : 0, revenue});
        }
    }

    if (!moments.empty()) {
        // Lines need not arrive in time order, and front and back must be the earliest and latest
        // moments for the span and the bucket indexes to be valid.
        std::sort(moments.begin(), moments.end(),
                  [](const AdMoment& a, const AdMoment& b) { return a.ticks < b.ticks; });
        const std::int64_t start = moments.front().ticks;
        report.bucketTicks = BucketTicks(moments.back().ticks - start);
        // The extra one makes room for the last moment. Moments at 0, 7 and 30 minutes give
        // 5-minute steps and 7 buckets, and land in buckets 0, 1 and 6.
        const auto count = static_cast<std::size_t>((moments.back().ticks - start) / report.bucketTicks + 1);
        report.adBuckets.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            report.adBuckets[i].startTicks = start + static_cast<std::int64_t>(i) * report.bucketTicks;
        }
        for (const AdMoment& moment : moments) {
            AdBucket& bucket =
                report.adBuckets[static_cast<std::size_t>((moment.ticks - start) / report.bucketTicks)];
            bucket.interstitials += moment.interstitials;
            bucket.rewarded += moment.rewarded;
            bucket.revenue += moment.revenue;
        }
        // Buckets without adverts stay in the list and carry the running sum forward, which keeps
        // the timeline evenly spaced and the revenue curve unbroken.
        double running = 0.0;
        for (AdBucket& bucket : report.adBuckets) {
            running += bucket.revenue;
            bucket.cumulativeRevenue = running;
        }
    }
    return report;
}

}  // namespace Orlix
