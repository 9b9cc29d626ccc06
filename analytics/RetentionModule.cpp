/*
 * Turns each server-time check into two counters, one moved by changes of date and one by elapsed
 * days. UpdateTimeNow reads the stored times and counters, moves them on and writes them back, so
 * the counts carry over to the next run.
 */
#include "analytics/RetentionModule.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "player/IDataService.h"
#include "services/ITimeServer.h"

namespace Orlix {

RetentionModule::RetentionModule(Orlix::IDataService& data, ITimeServer& time) : m_Data(data), m_Time(time) {}

void RetentionModule::UpdateTimeNow() {
    const platform::DateTime now = m_Time.GetTimeNowToLocal();
    if (m_Data.HasKey(kFirstTime)) {
        m_FirstTime = ReadTime(kFirstTime, now);
        m_LastTime = ReadTime(kLastTime, now);
    } else {
        WriteTime(kFirstTime, now);
        WriteTime(kLastTime, now);
        m_FirstTime = now;
        m_LastTime = now;
    }

    int countDate = m_Data.GetInt(kCountDate, 1);
    int countDay = m_Data.GetInt(kCountDay, 1);
    // Compared before the last time is overwritten below. A second check on the same date adds
    // nothing, while any other date counts, an earlier one too.
    if (m_LastTime.Date() != now.Date()) {
        ++countDate;
    }
    WriteTime(kLastTime, now);
    m_LastTime = now;

    // Whole days, truncated towards zero: a clock less than a day behind the first check still
    // gives day 1, one further behind keeps the stored day.
    const std::int64_t days = (now - m_FirstTime).count() / platform::DateTime::TicksPerDay;
    // Full 24-hour spans count here, not midnights: after a first check at 20:00, 19:00 the next
    // day is still day 1 and 20:00 is day 2.
    if (days >= 0) {
        countDay = static_cast<int>(days) + 1;
    }
    m_Data.SetInt(kCountDate, countDate);
    m_Data.SetInt(kCountDay, countDay);
    m_CountDate = countDate;
    m_CountDay = countDay;
}

platform::DateTime RetentionModule::ReadTime(std::string_view key, platform::DateTime fallback) {
    if (!m_Data.HasKey(key)) {
        return fallback;
    }
    const std::string text = m_Data.GetString(key, "");
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The number must reach the end of the text, so "12x" falls through to the warning.
    if (error == std::errc() && end == text.data() + text.size()) {
        if (const auto time = platform::DateTime::FromTicks(ticks)) {
            return *time;
        }
    }
    platform::LogWarning("Retention: unreadable " + std::string(key) + " \"" + text +
                         "\", using the current time");
    return fallback;
}

void RetentionModule::WriteTime(std::string_view key, platform::DateTime time) {
    m_Data.SetString(key, std::to_string(time.Ticks()));
}

}  // namespace Orlix
