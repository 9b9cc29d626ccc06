// The JSON form of a loosely typed SDK parameter value, as the stand-ins write it.
#pragma once

#include <any>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

// Parameters an SDK takes as they are, of any type (a map of name to value).
using AnyParams = std::map<std::string, std::any>;

// Numbers, bools and texts as themselves; an empty value as null; a value of any other type as
// the text "<unsupported>", as a real SDK would write an object it cannot read.
nlohmann::ordered_json AnyToJson(const std::any& value);
nlohmann::ordered_json AnyToJson(const AnyParams& params);

// A float as the double with its shortest decimal form (0.1f as 0.1, not 0.10000000149011612).
double FloatForJson(float value);

}  // namespace sdk
