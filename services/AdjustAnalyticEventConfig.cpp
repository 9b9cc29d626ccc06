/*
 * Turns the rows of the attribution table into lookups: a map from game event to Android token,
 * and revenue milestones read out of the event names themselves. The milestone methods search each
 * name for a prefix and parse the text after it with ParseWhole; a row that doesn't fit is passed
 * over without a message. Nothing is cached, so each call scans listData again, returns a fresh
 * container and, for milestones, logs again.
 */
#include "services/AdjustAnalyticEventConfig.h"

#include <charconv>
#include <sstream>

#include "platform/Log.h"
#include "services/ServiceData.h"

namespace Orlix {

namespace {

// The whole of `text` as an integer.
bool ParseWhole(std::string_view text, int& out) {
    if (text.empty()) {
        return false;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both checks count: from_chars stops at the first non-digit, so "12_cent" yields 12 but ends
    // early and is refused, while a number too large for int sets ec. Read out only when this
    // returns true.
    return ec == std::errc() && end == text.data() + text.size();
}

const char* KindName(RevAdType kind) {
    switch (kind) {
        case RevAdType::BANNER:
            return "BANNER";
        case RevAdType::INTER:
            return "INTER";
        case RevAdType::REWARD:
            return "REWARD";
        case RevAdType::INTER_N_REWARD:
            return "INTER_N_REWARD";
    }
    return "?";
}

}  // namespace

std::map<std::string, std::string> AdjustAnalyticEventConfig::GetDictEvent() const {
    std::map<std::string, std::string> events;
    for (const Param& row : listData) {
        if (!row.gameEvent.empty() && !row.android.adjustEventId.empty()) {
            events[row.gameEvent] = row.android.adjustEventId;
        }
    }
    return events;
}

std::map<RevAdType, std::vector<int>> AdjustAnalyticEventConfig::GetListMilestone() const {
    std::map<RevAdType, std::vector<int>> milestones;
    for (RevAdType kind :
         {RevAdType::INTER, RevAdType::BANNER, RevAdType::REWARD, RevAdType::INTER_N_REWARD}) {
        const std::string prefix = ServiceData::GetPrefixEvent(kind);
        // Indexing creates the entry before a row matches, so all four kinds are in the result,
        // with an empty list where no row names one.
        std::vector<int>& list = milestones[kind];
        std::ostringstream line;
        line << KindName(kind) << ":";
        for (const Param& row : listData) {
            const std::size_t at = row.gameEvent.find(prefix);
            int count = 0;
            // The prefix may stand anywhere in the name, but the integer after it must run to the
            // end.
            if (at != std::string::npos &&
                ParseWhole(std::string_view(row.gameEvent).substr(at + prefix.size()), count)) {
                line << (list.empty() ? "" : ",") << count;
                list.push_back(count);
            }
        }
        platform::LogWarning(line.str());
    }
    return milestones;
}

std::vector<RevMilestone> AdjustAnalyticEventConfig::GetListRevAllAdCentMilestone() const {
    static constexpr std::string_view kPrefix = "rev_all_ad_";
    static constexpr std::string_view kSuffix = "_cent";
    std::vector<RevMilestone> milestones;
    for (const Param& row : listData) {
        const std::string_view name = row.gameEvent;
        const std::size_t at = name.find(kPrefix);
        if (at == std::string_view::npos) {
            continue;
        }
        const std::size_t from = at + kPrefix.size();
        // For "rev_all_ad_50_cent", from is 11 and to is 13, so "50" is parsed and the step
        // becomes 0.5.
        const std::size_t to = name.find(kSuffix, from);
        int cents = 0;
        if (to == std::string_view::npos || !ParseWhole(name.substr(from, to - from), cents)) {
            continue;
        }
        RevMilestone milestone("rev_all_ad_" + std::to_string(cents) + "_cent",
                               static_cast<float>(cents) / 100.0f);
        std::ostringstream line;
        line << milestone.eventName << ":" << milestone.step;
        platform::LogWarning(line.str());
        milestones.push_back(std::move(milestone));
    }
    return milestones;
}

}  // namespace Orlix
