// The parameter map every analytics event carries: name to a boxed value (int, float, double,
// std::string or bool).
#pragma once

#include <any>
#include <map>
#include <string>

namespace Orlix {

using AnalyticParams = std::map<std::string, std::any>;

}  // namespace Orlix
