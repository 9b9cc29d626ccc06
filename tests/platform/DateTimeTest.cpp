/*
 * Checks DateTime's calendar fields, arithmetic and ISO 8601 text, and the text form of TimeSpan.
 * A DateTime here holds local civil time, so writing adds the zone's offset and reading converts
 * other offsets back. Tests that depend on the zone therefore fix TZ for their scope.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

#include "platform/DateTime.h"

using platform::DateTime;
using platform::TimeSpan;

namespace {

// Central European rules written out, so the test needs no time-zone database.
constexpr const char* kParis = "CET-1CEST,M3.5.0,M10.5.0/3";

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            // The text is copied because the setenv that follows may overwrite what getenv
            // returned.
            m_Old = old;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (m_Old) {
            ::setenv("TZ", m_Old->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> m_Old;
};

// The last argument counts ticks of 100 ns, so 5'000'000 is half a second. The date must exist, as
// the optional is dereferenced unchecked.
DateTime Civil(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, std::int64_t sub = 0) {
    return *DateTime::FromCivil(y, mo, d, h, mi, s, sub);
}

}  // namespace

TEST(DateTime, ZeroDateIsWrittenWithoutOffsetAndReadBack) {
    ScopedTimeZone zone(kParis);
    EXPECT_EQ(DateTime().ToIso8601(), "0001-01-01T00:00:00");
    const auto back = DateTime::ParseIso8601("0001-01-01T00:00:00");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsZero());
}

TEST(DateTime, IsoTextCarriesTheLocalOffsetAndRoundTripsExactly) {
    ScopedTimeZone zone(kParis);
    struct Case {
        DateTime value;
        const char* text;
    };
    // Fractions lose their trailing zeros, and a single tick needs all seven digits. The first two
    // rows show the offset change from +02:00 in July to +01:00 in December.
    const Case cases[] = {
        {Civil(2026, 7, 1, 12, 0, 0, 5'000'000), "2026-07-01T12:00:00.5+02:00"},
        {Civil(2026, 12, 23, 3, 4, 5, 1), "2026-12-23T03:04:05.0000001+01:00"},
        {Civil(1960, 1, 15, 8, 30), "1960-01-15T08:30:00+01:00"},
        {Civil(1969, 12, 31, 23, 59, 59), "1969-12-31T23:59:59+01:00"},
        {Civil(2026, 10, 25, 2, 30), nullptr},  // the repeated hour at the end of summer time
        {Civil(2026, 3, 29, 2, 30), nullptr},   // the skipped hour at its start
        {Civil(9999, 12, 31, 23, 59, 59, 9'999'999), nullptr},
    };
    for (const auto& c : cases) {
        const std::string text = c.value.ToIso8601();
        // Where the expected text is null, only the round trip is checked: the ticks must survive
        // whichever offset was written.
        if (c.text != nullptr) {
            EXPECT_EQ(text, c.text);
        }
        const auto back = DateTime::ParseIso8601(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->Ticks(), c.value.Ticks()) << text;
    }
}

TEST(DateTime, OtherOffsetsAreConvertedToLocalTime) {
    ScopedTimeZone zone(kParis);
    EXPECT_EQ(DateTime::ParseIso8601("2026-07-01T10:00:00Z"), Civil(2026, 7, 1, 12));
    // 12:00 at +05:00 is 07:00 UTC, which is 09:00 in summer time.
    EXPECT_EQ(DateTime::ParseIso8601("2026-07-01T12:00:00.25+05:00"), Civil(2026, 7, 1, 9, 0, 0, 2'500'000));
    // 00:30 at -01:00 is 01:30 UTC; the expected 02:30 adds one hour only, so no summer time
    // applies to this June date.
    EXPECT_EQ(DateTime::ParseIso8601("1950-06-01T00:30:00-01:00"), Civil(1950, 6, 1, 2, 30));
    EXPECT_EQ(DateTime::ParseIso8601("2026-07-01T12:00:00"), Civil(2026, 7, 1, 12));  // no offset: local
}

TEST(DateTime, RefusesMalformedText) {
    // Among these are a day that does not exist, hour 24, year 0, a point without digits,
    // one-digit fields and text left over after a complete date.
    for (const char* bad : {"", "2026-02-30T00:00:00", "2026-07-01 12:00:00", "2026-07-01T24:00:00",
                            "2026-07-01T12:00:00+2:00", "2026-07-01T12:00:00+02:00x", "2026-07-01T12:00:00.",
                            "0000-01-01T00:00:00", "2026-7-01T12:00:00", "2026-07-01T12:00:00Zz"}) {
        EXPECT_EQ(DateTime::ParseIso8601(bad), std::nullopt) << bad;
    }
}

TEST(DateTime, CivilFieldsArithmeticAndToday) {
    const DateTime a = Civil(2024, 2, 29, 23, 59, 30);
    EXPECT_EQ(a.Year(), 2024);
    EXPECT_EQ(a.Month(), 2);
    EXPECT_EQ(a.Day(), 29);
    EXPECT_EQ(a.Hour(), 23);
    EXPECT_EQ(a.Minute(), 59);
    EXPECT_EQ(a.Second(), 30);
    EXPECT_EQ(a.Date(), Civil(2024, 2, 29));
    // 45 seconds after 23:59:30 on a leap day crosses minute, hour, day and month at once.
    EXPECT_EQ(a.AddSeconds(45), Civil(2024, 3, 1, 0, 0, 15));
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(a - Civil(1960, 1, 1)).count(), 2024870370);
    EXPECT_EQ(DateTime().AddSeconds(-1), DateTime());  // saturates instead of wrapping
    EXPECT_FALSE(DateTime::FromCivil(2023, 2, 29));

    // Makes Now repeatable; the nullopt below hands it back to the real clock, or later tests
    // would stay in 2024.
    platform::SetFixedNow(a);
    EXPECT_EQ(DateTime::Now(), a);
    EXPECT_EQ(DateTime::Today(), Civil(2024, 2, 29));
    platform::SetFixedNow(std::nullopt);
    EXPECT_GT(DateTime::Now().Year(), 2000);
}

TEST(DateTime, TimeSpanText) {
    EXPECT_EQ(platform::FormatTimeSpan(TimeSpan(0)), "00:00:00");
    EXPECT_EQ(platform::FormatTimeSpan(std::chrono::seconds(400)), "00:06:40");
    // -15'000'000 ticks are -1.5 seconds. A fraction is written with all seven digits here, unlike
    // in the ISO text.
    EXPECT_EQ(platform::FormatTimeSpan(TimeSpan(-15'000'000)), "-00:00:01.5000000");
    // One second more than a day puts the day count and a point in front.
    EXPECT_EQ(platform::FormatTimeSpan(std::chrono::seconds(86401)), "1.00:00:01");
}
