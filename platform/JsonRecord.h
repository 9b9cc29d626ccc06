// The one mapping between stored records and their JSON form: each record type lists its fields (and
// its public read-only values) once, and this header writes and reads every such record the same way.
//
// A record opts in by specialising JsonRecord<T> next to its declaration:
//
//     template <> struct platform::JsonRecord<HintSkillData> {
//         static constexpr auto fields = std::tuple{JsonField{"skillType", &HintSkillData::skillType},
//                                                   JsonField{"amount", &HintSkillData::amount}};
//         // optional: read-only values, written after the fields
//         static constexpr auto computed = std::tuple{};
//     };
//
// Written form: one member per field in list order, then the computed values; enumerations and
// integers as numbers; floats in their shortest round-trip decimal form; lists as arrays; an empty
// optional as null; DateTime as ISO 8601 text; TimeSpan as "[-][d.]hh:mm:ss[.fffffff]"; maps with
// integer keys as objects with decimal member names. Reading ignores unknown members and member order;
// a missing member or a null leaves the field at its zero value; a member of the wrong kind makes the
// whole read fail, with the path of the bad member in the error text.
#pragma once

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/DateTime.h"

namespace platform {

// Members keep the order they are added in.
using OrderedJson = nlohmann::ordered_json;

template <class T>
struct JsonRecord;  // specialised per record type

template <class Class, class Member>
struct JsonField {
    const char* name;
    Member Class::*member;
};

template <class Class, class Result>
struct JsonComputed {
    const char* name;
    Result (Class::*getter)() const;
};

// Spelled out for compilers without class template argument deduction for aggregates (clang 14).
template <class Class, class Member>
JsonField(const char*, Member Class::*) -> JsonField<Class, Member>;
template <class Class, class Result>
JsonComputed(const char*, Result (Class::*)() const) -> JsonComputed<Class, Result>;

template <class T>
concept JsonRecordType = requires {
    JsonRecord<T>::fields;
};

namespace json_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsIntMap : std::false_type {};
template <class K, class V, class C, class A>
requires std::is_integral_v<K>
struct IsIntMap<std::map<K, V, C, A>> : std::true_type {
};

template <class T>
concept HasComputed = requires {
    JsonRecord<T>::computed;
};

inline double FloatAsShortestDouble(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = 0.0;
    std::from_chars(buffer, result.ptr, out);
    return out;
}

template <class Int>
bool ReadInteger(const OrderedJson& value, Int& out) {
    using Limits = std::numeric_limits<Int>;
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Limits::max())) {
            return false;
        }
        out = static_cast<Int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if constexpr (std::is_signed_v<Int>) {
            if (v < static_cast<std::int64_t>(Limits::min()) ||
                v > static_cast<std::int64_t>(Limits::max())) {
                return false;
            }
        } else if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())) {
            return false;
        }
        out = static_cast<Int>(v);
        return true;
    }
    if (value.is_number_float()) {
        // Other writers may put 3.0 where an integer belongs; a fraction is still refused.
        const double v = value.get<double>();
        if (!std::isfinite(v) || std::trunc(v) != v || v < static_cast<double>(Limits::min()) ||
            v > static_cast<double>(Limits::max())) {
            return false;
        }
        out = static_cast<Int>(v);
        return true;
    }
    return false;
}

}  // namespace json_detail

template <class T>
OrderedJson ToJsonValue(const T& value);

template <JsonRecordType T>
OrderedJson RecordToJson(const T& record) {
    OrderedJson out = OrderedJson::object();
    std::apply([&](const auto&... field) { ((out[field.name] = ToJsonValue(record.*(field.member))), ...); },
               JsonRecord<T>::fields);
    if constexpr (json_detail::HasComputed<T>) {
        std::apply([&](const auto&... c) { ((out[c.name] = ToJsonValue((record.*(c.getter))())), ...); },
                   JsonRecord<T>::computed);
    }
    return out;
}

template <class T>
OrderedJson ToJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return std::isfinite(value) ? OrderedJson(json_detail::FloatAsShortestDouble(value))
                                    : OrderedJson(nullptr);
    } else if constexpr (std::is_same_v<T, double>) {
        return std::isfinite(value) ? OrderedJson(value) : OrderedJson(nullptr);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return value.ToIso8601();
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
        return FormatTimeSpan(value);
    } else if constexpr (json_detail::IsOptional<T>::value) {
        return value ? ToJsonValue(*value) : OrderedJson(nullptr);
    } else if constexpr (json_detail::IsVector<T>::value) {
        OrderedJson out = OrderedJson::array();
        for (const auto& item : value) {
            out.push_back(ToJsonValue(item));
        }
        return out;
    } else if constexpr (json_detail::IsIntMap<T>::value) {
        OrderedJson out = OrderedJson::object();
        for (const auto& [key, item] : value) {
            out[std::to_string(key)] = ToJsonValue(item);
        }
        return out;
    } else {
        static_assert(JsonRecordType<T>, "no JSON form for this type: specialise platform::JsonRecord");
        return RecordToJson(value);
    }
}

// Reads `value` into `out`; false with `error` ("liveData.liveAmount: expected an integer") on failure.
template <class T>
bool FromJsonValue(const OrderedJson& value, T& out, std::string& error, const std::string& path);

template <JsonRecordType T>
bool RecordFromJson(const OrderedJson& value, T& out, std::string& error, const std::string& path) {
    if (!value.is_object()) {
        error = (path.empty() ? std::string("record") : path) + ": expected an object";
        return false;
    }
    bool ok = true;
    std::apply(
        [&](const auto&... field) {
            auto readOne = [&](const auto& f) {
                if (!ok) {
                    return;
                }
                const auto it = value.find(f.name);
                if (it != value.end()) {
                    ok = FromJsonValue(*it, out.*(f.member), error,
                                       path.empty() ? f.name : path + "." + f.name);
                }
            };
            (readOne(field), ...);
        },
        JsonRecord<T>::fields);
    return ok;
}

template <class T>
bool FromJsonValue(const OrderedJson& value, T& out, std::string& error, const std::string& path) {
    auto fail = [&](const char* expected) {
        error = path + ": expected " + expected;
        return false;
    };
    if (value.is_null()) {
        out = T{};
        return true;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            return fail("true or false");
        }
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!json_detail::ReadInteger(value, raw)) {
            return fail("an enumeration number");
        }
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return json_detail::ReadInteger(value, out) ? true : fail("an integer in range");
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) {
            return fail("a number");
        }
        const double v = value.get<double>();
        if (std::is_same_v<T, float> && std::fabs(v) > std::numeric_limits<float>::max()) {
            return fail("a number in range");
        }
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            return fail("a string");
        }
        out = value.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        const auto parsed =
            value.is_string() ? DateTime::ParseIso8601(value.get_ref<const std::string&>()) : std::nullopt;
        if (!parsed) {
            return fail("an ISO 8601 date-time");
        }
        out = *parsed;
        return true;
    } else if constexpr (json_detail::IsOptional<T>::value) {
        typename T::value_type inner{};
        if (!FromJsonValue(value, inner, error, path)) {
            return false;
        }
        out = std::move(inner);
        return true;
    } else if constexpr (json_detail::IsVector<T>::value) {
        if (!value.is_array()) {
            return fail("an array");
        }
        T items;
        items.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type item{};
            if (!FromJsonValue(value[i], item, error, path + "[" + std::to_string(i) + "]")) {
                return false;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (json_detail::IsIntMap<T>::value) {
        if (!value.is_object()) {
            return fail("an object");
        }
        T items;
        for (const auto& [name, item] : value.items()) {
            typename T::key_type key{};
            const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), key);
            if (ec != std::errc() || end != name.data() + name.size()) {
                error = path + ": a member name is not an integer";
                return false;
            }
            typename T::mapped_type mapped{};
            if (!FromJsonValue(item, mapped, error, path + "." + name)) {
                return false;
            }
            items.insert_or_assign(key, std::move(mapped));
        }
        out = std::move(items);
        return true;
    } else {
        static_assert(JsonRecordType<T>, "no JSON form for this type: specialise platform::JsonRecord");
        T record{};
        if (!RecordFromJson(value, record, error, path)) {
            return false;
        }
        out = std::move(record);
        return true;
    }
}

}  // namespace platform
