// The install-level counters every analytics event carries: "Dx", the number of distinct local
// calendar dates with a successful server-time check, and "Dy", the day number since the first
// check (1 on the install day).
//
// UpdateTimeNow runs after every successful check (the hub calls it). The first and latest check
// times are kept in the plain store as decimal counts of 100-nanosecond ticks since 0001-01-01, local
// time, under "Retention.FirstTime" and "Retention.LastTime"; the counters under
// "Retention.CountDate" and "Retention.CountDay". Until the first check of a run both counters
// answer 1, whatever is stored. Main thread.
#pragma once

#include <string_view>

#include "platform/DateTime.h"
#include "services/IRetentionCounters.h"

namespace Orlix {
class IDataService;

class ITimeServer;

class RetentionModule final : public IRetentionCounters {
public:
    static constexpr const char* kFirstTime = "Retention.FirstTime";
    static constexpr const char* kLastTime = "Retention.LastTime";
    static constexpr const char* kCountDate = "Retention.CountDate";
    static constexpr const char* kCountDay = "Retention.CountDay";

    // Both are borrowed and must outlive the module.
    RetentionModule(Orlix::IDataService& data, ITimeServer& time);

    void UpdateTimeNow() override;
    int GetCountDate() override { return m_CountDate; }
    int GetCountDay() override { return m_CountDay; }
    // True when userDay is below the day count.
    bool IsNewDay(int userDay) const { return userDay < m_CountDay; }

private:
    // The stored time under key; `fallback` when missing or unreadable (logged).
    platform::DateTime ReadTime(std::string_view key, platform::DateTime fallback);
    void WriteTime(std::string_view key, platform::DateTime time);

    Orlix::IDataService& m_Data;
    ITimeServer& m_Time;
    platform::DateTime m_FirstTime;
    platform::DateTime m_LastTime;
    int m_CountDate = 1;
    int m_CountDay = 1;
};

}  // namespace Orlix
