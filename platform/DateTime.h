// A local wall-clock date and time with 100-nanosecond resolution, as the game stores it: written as
// ISO 8601 text with the machine's offset at that moment, the zero date (0001-01-01T00:00:00) without
// one.
//
// The value is the civil time on the machine's clock (year 1 to 9999), not an instant; subtracting two
// values subtracts their wall-clock readings. Dates before 1970 are ordinary values. Now() reads the
// system clock unless a test has fixed it with SetFixedNow.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A signed span in 100-nanosecond ticks.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;

    // The zero date: 0001-01-01 00:00:00.
    constexpr DateTime() = default;

    // nullopt for fields out of range (month 13, 30 February, year 0 or 10000, hour 24, ...).
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, std::int64_t subSecondTicks = 0);
    // Ticks since the zero date; nullopt outside year 1 to 9999.
    static std::optional<DateTime> FromTicks(std::int64_t ticks);
    // The local time of a moment given as seconds since 1970-01-01 UTC.
    static DateTime FromUnixSeconds(std::int64_t seconds, std::int64_t subSecondTicks = 0);

    static DateTime Now();
    // Local midnight of today.
    static DateTime Today();

    std::int64_t Ticks() const { return m_Ticks; }
    bool IsZero() const { return m_Ticks == 0; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Midnight of the same day.
    DateTime Date() const;

    // Saturates at the ends of the range instead of wrapping.
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + (-span); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(m_Ticks - other.m_Ticks); }
    DateTime AddSeconds(double seconds) const;

    auto operator<=>(const DateTime&) const = default;

    // The machine's UTC offset in seconds for this wall-clock time (standard or daylight time as it
    // applied then).
    std::int64_t LocalOffsetSeconds() const;

    // "2026-12-23T14:05:09.1234567+01:00" (fraction without trailing zeros, left out when zero; offset
    // rounded to the minute); the zero date as "0001-01-01T00:00:00".
    std::string ToIso8601() const;
    // Reads what ToIso8601 writes, and also "Z" or no offset at all. Text without an offset is taken as
    // local wall-clock time; text whose offset is the machine's for that time keeps its wall-clock
    // reading exactly; any other offset is converted to this machine's local time.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

private:
    explicit constexpr DateTime(std::int64_t ticks) : m_Ticks(ticks) {}

    std::int64_t m_Ticks = 0;
};

// Makes Now() answer `now` (and Today() its date) until called again with nullopt. Tests only.
void SetFixedNow(std::optional<DateTime> now);

// A span as "[-][d.]hh:mm:ss[.fffffff]" (days only when there are any; fraction without trailing zeros).
std::string FormatTimeSpan(TimeSpan span);

}  // namespace platform
