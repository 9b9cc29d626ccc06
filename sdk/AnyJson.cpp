/*
 * Converts a loosely typed value by trying one stored type after another until one matches. The
 * map overload runs each value through the same conversion.
 */
#include "sdk/AnyJson.h"

#include <cstdint>
#include <string_view>

#include "platform/JsonRecord.h"

namespace sdk {
namespace {

template <class T>
bool Put(const std::any& value, nlohmann::ordered_json& out) {
    // The pointer form of any_cast answers null on a mismatch instead of throwing. It matches the
    // exact type only, so an int is not found as a long and each width needs its own attempt.
    if (const T* v = std::any_cast<T>(&value)) {
        out = *v;
        return true;
    }
    return false;
}

}  // namespace

nlohmann::ordered_json AnyToJson(const std::any& value) {
    nlohmann::ordered_json out;
    if (!value.has_value()) {
        return out;
    }
    if (const float* f = std::any_cast<float>(&value)) {
        return FloatForJson(*f);
    }
    if (Put<bool>(value, out) || Put<int>(value, out) || Put<long>(value, out) ||
        Put<long long>(value, out) || Put<unsigned>(value, out) || Put<unsigned long>(value, out) ||
        Put<unsigned long long>(value, out) || Put<double>(value, out) || Put<std::string>(value, out) ||
        Put<std::string_view>(value, out)) {
        return out;
    }
    if (const char* const* text = std::any_cast<const char*>(&value)) {
        // A null text becomes JSON null, as a string cannot be built from a null pointer.
        return *text != nullptr ? nlohmann::ordered_json(*text) : nlohmann::ordered_json();
    }
    return "<unsupported>";
}

double FloatForJson(float value) {
    return platform::json_detail::FloatAsShortestDouble(value);
}

nlohmann::ordered_json AnyToJson(const AnyParams& params) {
    // Starting from an object makes an empty map come out as {} and not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [name, value] : params) {
        out[name] = AnyToJson(value);
    }
    return out;
}

}  // namespace sdk
