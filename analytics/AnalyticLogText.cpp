/*
 * Turns floats and parameter maps into log text; bytes that are not valid UTF-8 become replacement
 * characters in the JSON instead of making dump throw.
 */
#include "analytics/AnalyticLogText.h"

#include <charconv>

#include "sdk/AnyJson.h"

namespace Orlix {

std::string FormatAnalyticValue(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string AnalyticParamsJson(const AnalyticParams& params) {
    return sdk::AnyToJson(params).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Orlix
