/*
 * Keeps a civil date and time as one count of 100-nanosecond ticks since 0001-01-01 and converts
 * it to and from calendar fields, Unix seconds and ISO 8601 text. FromCivil is the gate for
 * calendar fields: both the clock path through FromUnixSeconds and the parser pass through it. The
 * machine's time zone enters through localtime_r and mktime, so converting a moment depends on the
 * zone settings in force. A mutex-guarded fixed time can stand in for the system clock.
 */
#include "platform/DateTime.h"

#include <time.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>

namespace platform {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Ticks of the zero date (0001-01-01) counted from 1970-01-01.
const std::int64_t kUnixEpochTicks = [] {
    // The zero date lies 719162 days before 1970, so its day count is negative and the sign is
    // turned to give a positive tick offset.
    const sys_days zero = year_month_day{std::chrono::year{1}, std::chrono::month{1}, std::chrono::day{1}};
    return -static_cast<std::int64_t>(zero.time_since_epoch().count()) * DateTime::TicksPerDay;
}();
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

std::mutex g_fixedMutex;
std::optional<DateTime> g_fixedNow;

// Tick counts are not negative here, so plain division yields whole days since the zero date.
// Subtracting 719162 moves them to the 1970 base of sys_days.
year_month_day CivilDay(std::int64_t ticks) {
    const std::int64_t dayNumber = ticks / DateTime::TicksPerDay;
    return year_month_day{sys_days{days{dayNumber - kUnixEpochTicks / DateTime::TicksPerDay}}};
}

std::int64_t TimeOfDayTicks(std::int64_t ticks) {
    return ticks % DateTime::TicksPerDay;
}

// Seconds since 1970 if the wall-clock reading were UTC.
std::int64_t WallSecondsAsUtc(std::int64_t ticks) {
    // Division truncates toward zero, so moments before 1970 with a fraction need one second less.
    // Half a second before 1970 is -5,000,000 ticks: the quotient 0 becomes -1, and the separate
    // fraction of 5,000,000 brings it back to -0.5 s.
    return (ticks - kUnixEpochTicks) / DateTime::TicksPerSecond -
           ((ticks - kUnixEpochTicks) % DateTime::TicksPerSecond < 0 ? 1 : 0);
}

std::int64_t RoundToMinute(std::int64_t seconds) {
    // Rounds the magnitude and restores the sign, so both directions behave alike: -1172 becomes
    // 1202 / 60 * 60 = 1200, then -1200.
    const std::int64_t sign = seconds < 0 ? -1 : 1;
    return sign * (((sign * seconds) + 30) / 60 * 60);
}

// Moves pos only on success, though out may already be changed on failure. Callers ask for at most
// four digits, so the sum stays small.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
    if (pos + count > text.size()) {
        return false;
    }
    out = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        out = out * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) {
        return false;
    }
    ++pos;
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t subSecondTicks) {
    if (year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || subSecondTicks < 0 || subSecondTicks >= TicksPerSecond) {
        return std::nullopt;
    }
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    // chrono::month stores a narrow unsigned value, so the month is tested as the original int.
    // ok() then applies the month's length and leap years: 29 February passes in 2024 and fails in
    // 2023.
    if (month < 1 || month > 12 || day < 1 || !ymd.ok()) {
        return std::nullopt;
    }
    const std::int64_t dayNumber =
        static_cast<std::int64_t>(sys_days{ymd}.time_since_epoch().count()) + kUnixEpochTicks / TicksPerDay;
    return DateTime(dayNumber * TicksPerDay + ((hour * 60LL + minute) * 60 + second) * TicksPerSecond +
                    subSecondTicks);
}

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > kMaxTicks) {
        return std::nullopt;
    }
    return DateTime(ticks);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds, std::int64_t subSecondTicks) {
    const time_t moment = static_cast<time_t>(seconds);
    tm local{};
    // Fails when the year does not fit in tm; the zero date then stands for a moment that cannot
    // be shown.
    if (localtime_r(&moment, &local) == nullptr) {
        return DateTime();
    }
    // tm counts years from 1900 and months from 0. A leap second may read 60, which FromCivil
    // would refuse, so it is held at 59.
    const auto civil = FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                 local.tm_min, std::min(local.tm_sec, 59), subSecondTicks);
    return civil.value_or(DateTime());
}

DateTime DateTime::Now() {
    {
        std::lock_guard lock(g_fixedMutex);
        if (g_fixedNow) {
            return *g_fixedNow;
        }
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // One tick is 100 ns, so 1,500 ns become 15 ticks.
    return FromUnixSeconds(now.tv_sec, now.tv_nsec / 100);
}

DateTime DateTime::Today() {
    return Now().Date();
}

int DateTime::Year() const {
    return static_cast<int>(CivilDay(m_Ticks).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilDay(m_Ticks).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilDay(m_Ticks).day()));
}
int DateTime::Hour() const {
    // At 14:05:09 the day is 50709 seconds old: 50709 / 3600 gives hour 14, 50709 / 60 % 60 gives
    // minute 5, and 50709 % 60 gives second 9.
    return static_cast<int>(TimeOfDayTicks(m_Ticks) / (TicksPerSecond * 3600));
}
int DateTime::Minute() const {
    return static_cast<int>(TimeOfDayTicks(m_Ticks) / (TicksPerSecond * 60) % 60);
}
int DateTime::Second() const {
    return static_cast<int>(TimeOfDayTicks(m_Ticks) / TicksPerSecond % 60);
}

DateTime DateTime::Date() const {
    return DateTime(m_Ticks - TimeOfDayTicks(m_Ticks));
}

DateTime DateTime::operator+(TimeSpan span) const {
    const std::int64_t delta = span.count();
    // Compares against the remaining room instead of adding first, so a large positive span cannot
    // overflow the sum.
    if (delta > 0 && m_Ticks > kMaxTicks - delta) {
        return DateTime(kMaxTicks);
    }
    if (delta < 0 && m_Ticks < -delta) {
        return DateTime();
    }
    return DateTime(m_Ticks + delta);
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    // The negated comparison is also true for NaN, which therefore ends at the maximum. Together
    // with the next test it keeps values that do not fit away from the integer cast.
    if (!(ticks < static_cast<double>(kMaxTicks))) {
        return DateTime(kMaxTicks);
    }
    if (!(ticks > -static_cast<double>(kMaxTicks))) {
        return DateTime();
    }
    return *this + TimeSpan(static_cast<std::int64_t>(ticks));
}

std::int64_t DateTime::LocalOffsetSeconds() const {
    tm local{};
    local.tm_year = Year() - 1900;
    local.tm_mon = Month() - 1;
    local.tm_mday = Day();
    local.tm_hour = Hour();
    local.tm_min = Minute();
    local.tm_sec = Second();
    // A negative value makes mktime decide whether daylight time applied at this reading.
    local.tm_isdst = -1;
    // mktime fills tm_wday only on success; -1 is a legitimate result, so it cannot tell failure.
    local.tm_wday = -1;
    mktime(&local);
    if (local.tm_wday < 0) {
        // A reading mktime cannot convert counts as UTC.
        return 0;
    }
    return local.tm_gmtoff;
}

std::string DateTime::ToIso8601() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                  Minute(), Second());
    std::string text(buffer);
    if (IsZero()) {
        return text;
    }
    if (const std::int64_t fraction = m_Ticks % TicksPerSecond; fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
        std::string digits(buffer);
        // The fraction is not zero, so a non-zero digit stops the loop before the dot: ".5000000"
        // becomes ".5".
        while (digits.back() == '0') {
            digits.pop_back();
        }
        text += digits;
    }
    // The text has no place for offset seconds. An offset of 19800 prints as +05:30, from 19800 /
    // 3600 = 5 and 330 % 60 = 30.
    const std::int64_t offset = RoundToMinute(LocalOffsetSeconds());
    const std::int64_t magnitude = offset < 0 ? -offset : offset;
    std::snprintf(buffer, sizeof buffer, "%c%02lld:%02lld", offset < 0 ? '-' : '+',
                  static_cast<long long>(magnitude / 3600), static_cast<long long>(magnitude / 60 % 60));
    return text + buffer;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second)) {
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Digits beyond the seventh are below the resolution and dropped.
            if (digits < 7) {
                fraction = fraction * 10 + (text[pos] - '0');
            }
            ++digits;
            ++pos;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        // Scales short fractions up to ticks: ".25" reads as 25 with two digits, and five
        // multiplications make it 2,500,000.
        for (; digits < 7; ++digits) {
            fraction *= 10;
        }
    }
    const auto wall = FromCivil(year, month, day, hour, minute, second, fraction);
    if (!wall) {
        return std::nullopt;
    }
    if (pos == text.size()) {
        return wall;
    }
    std::int64_t offset = 0;
    // "Z" skips the comparison with the machine's offset and goes straight to the conversion
    // below.
    if (text[pos] == 'Z' && pos + 1 == text.size()) {
        offset = 0;
    } else {
        const char sign = text[pos++];
        int offsetHours = 0, offsetMinutes = 0;
        if ((sign != '+' && sign != '-') || !ReadDigits(text, pos, 2, offsetHours) ||
            !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, offsetMinutes) || pos != text.size() ||
            offsetHours > 23 || offsetMinutes > 59) {
            return std::nullopt;
        }
        offset = (sign == '-' ? -1 : 1) * (offsetHours * 3600LL + offsetMinutes * 60);
        // Both sides are rounded because ToIso8601 wrote a rounded offset. Where the real offset
        // has seconds, an exact comparison would fail and shift the reading on a round trip.
        // Returning wall also keeps an hour that occurs twice when clocks go back as written.
        if (offset == RoundToMinute(wall->LocalOffsetSeconds())) {
            return wall;
        }
    }
    // Written on a machine in another zone (or before a zone change): keep the moment, show it locally.
    const std::int64_t unixSeconds = WallSecondsAsUtc(wall->m_Ticks) - offset;
    // 12:00 at +02:00 loses 7200 seconds and becomes 10:00 UTC before the local conversion. The
    // fraction passes through unchanged, since the offset is whole minutes.
    return FromUnixSeconds(unixSeconds, fraction);
}

void SetFixedNow(std::optional<DateTime> now) {
    // Now() takes the same mutex, so it sees either the old setting or the new one whole.
    std::lock_guard lock(g_fixedMutex);
    g_fixedNow = now;
}

std::string FormatTimeSpan(TimeSpan span) {
    std::int64_t ticks = span.count();
    std::string text;
    // The most negative tick count has no positive counterpart; it is far beyond any real span.
    if (ticks == std::numeric_limits<std::int64_t>::min()) {
        ticks += 1;
    }
    // The sign is written once and the rest works on the magnitude, so the remainders below cannot
    // turn negative.
    if (ticks < 0) {
        text += '-';
        ticks = -ticks;
    }
    const std::int64_t totalSeconds = ticks / DateTime::TicksPerSecond;
    const std::int64_t fraction = ticks % DateTime::TicksPerSecond;
    char buffer[64];
    // Days are split off before the hours are taken modulo 24: 93784 seconds give "1." and then
    // "02:03:04".
    if (const std::int64_t wholeDays = totalSeconds / 86400; wholeDays > 0) {
        text += std::to_string(wholeDays) + ".";
    }
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld",
                  static_cast<long long>(totalSeconds / 3600 % 24),
                  static_cast<long long>(totalSeconds / 60 % 60), static_cast<long long>(totalSeconds % 60));
    text += buffer;
    if (fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
        text += buffer;
    }
    return text;
}

}  // namespace platform
