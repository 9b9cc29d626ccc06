/*
 * Drives the JSON record reader and writer through two sample structs. Each JsonRecord
 * specialization pairs member names with member pointers, and ToJsonValue and FromJsonValue follow
 * those lists into nested records, lists, maps and optionals. A failed read returns false and
 * begins its error text with the path of the offending member.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <map>
#include <optional>
#include <vector>

#include "platform/JsonRecord.h"

namespace {

enum class Shade : int { None = 0, Dark = 11 };

struct Inner {
    int amount = 0;
    bool operator==(const Inner&) const = default;
};

// Combines the kinds of member under test. Of the two lists only the optional one can be absent,
// which is written as null.
struct Outer {
    std::string name;
    std::int64_t big = 0;
    bool flag = false;
    float ratio = 0.0f;
    Shade shade = Shade::None;
    std::optional<std::vector<int>> list;
    std::vector<Shade> shades;
    std::optional<Inner> inner;
    std::map<int, Inner> byId;
    platform::DateTime when;
    std::optional<int> maybe;

    std::int64_t Doubled() const { return big * 2; }
    bool operator==(const Outer&) const = default;
};

}  // namespace

template <>
struct platform::JsonRecord<Inner> {
    static constexpr auto fields = std::tuple{JsonField{"amount", &Inner::amount}};
};

// The specialization has to be visible before the first conversion of this type, so it stands
// ahead of the helper that reads one.
template <>
struct platform::JsonRecord<Outer> {
    static constexpr auto fields =
        std::tuple{JsonField{"name", &Outer::name},     JsonField{"big", &Outer::big},
                   JsonField{"flag", &Outer::flag},     JsonField{"ratio", &Outer::ratio},
                   JsonField{"shade", &Outer::shade},   JsonField{"list", &Outer::list},
                   JsonField{"shades", &Outer::shades}, JsonField{"inner", &Outer::inner},
                   JsonField{"byId", &Outer::byId},     JsonField{"when", &Outer::when},
                   JsonField{"maybe", &Outer::maybe}};
    // A computed entry names a const method, which leaves nothing to assign to on reading.
    static constexpr auto computed = std::tuple{JsonComputed{"Doubled", &Outer::Doubled}};
};

namespace {

// The empty last argument is the starting path, so an error about a top-level member begins with
// that member's own name.
std::optional<Outer> Read(const std::string& text, std::string& error) {
    Outer out;
    if (!platform::FromJsonValue(platform::OrderedJson::parse(text), out, error, "")) {
        return std::nullopt;
    }
    return out;
}

}  // namespace

TEST(JsonRecord, WritesFieldsInDeclarationOrderThenComputedValues) {
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    // With the zone fixed to UTC, the date below is written with the offset +00:00 on any machine.
    Outer value;
    value.name = "n";
    // Five billion does not fit in 32 bits, so this value and its double, 10000000000, show that
    // both are written at 64-bit width.
    value.big = 5'000'000'000;
    value.flag = true;
    value.ratio = 0.4f;
    value.shade = Shade::Dark;
    value.shades = {Shade::Dark, Shade::None};
    value.byId = {{10, Inner{1}}, {-2, Inner{3}}};
    value.when = *platform::DateTime::FromCivil(1965, 3, 4, 5, 6, 7);
    EXPECT_EQ(
        platform::ToJsonValue(value).dump(),
        R"({"name":"n","big":5000000000,"flag":true,"ratio":0.4,"shade":11,"list":null,"shades":[11,0],)"
        R"("inner":null,"byId":{"-2":{"amount":3},"10":{"amount":1}},"when":"1965-03-04T05:06:07+00:00",)"
        R"("maybe":null,"Doubled":10000000000})");
    std::string error;
    EXPECT_EQ(Read(platform::ToJsonValue(value).dump(), error), value) << error;
    ::unsetenv("TZ");
    ::tzset();
}

TEST(JsonRecord, ReaderIgnoresUnknownMembersAndOrderAndLeavesMissingOnesAtZero) {
    std::string error;
    // The stored Doubled of 99 contradicts the 14 that follows from big being 7, and the read
    // still succeeds because that member is ignored.
    const auto value = Read(R"({"extra":[1,2],"inner":{"amount":4,"x":1},"big":7,"Doubled":99,"list":[],)"
                            R"("when":"0001-01-01T00:00:00","maybe":3,"ratio":2})",
                            error);
    ASSERT_TRUE(value) << error;
    EXPECT_EQ(value->big, 7);
    EXPECT_EQ(value->inner, Inner{4});
    EXPECT_EQ(value->list, std::vector<int>{});
    EXPECT_EQ(value->ratio, 2.0f);
    EXPECT_EQ(value->maybe, 3);
    EXPECT_TRUE(value->when.IsZero());
    EXPECT_EQ(value->name, "");
    EXPECT_FALSE(value->flag);
    EXPECT_EQ(value->shade, Shade::None);
}

TEST(JsonRecord, WrongKindsFailWithThePathOfTheBadMember) {
    // Several values are valid JSON that does not fit the member: 3000000000 exceeds a 32-bit int,
    // 1e300 exceeds a float and 1.5 is not whole.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"big":"7"})", "big"},
        {R"({"flag":1})", "flag"},
        {R"({"big":1.5})", "big"},
        {R"({"inner":{"amount":3000000000}})", "inner.amount"},
        {R"({"shades":[11,"x"]})", "shades[1]"},
        {R"({"byId":{"one":{"amount":1}}})", "byId"},
        {R"({"when":"yesterday"})", "when"},
        {R"({"ratio":1e300})", "ratio"},
        {R"([])", "record"},
    };
    for (const auto& [text, path] : cases) {
        std::string error;
        EXPECT_FALSE(Read(text, error)) << text;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix check.
        EXPECT_EQ(error.rfind(path, 0), 0u) << text << " -> " << error;
    }
    std::string error;
    EXPECT_EQ(Read(R"({"big":3.0,"name":null})", error)->big, 3);  // other writers' 3.0 and nulls are fine
}
