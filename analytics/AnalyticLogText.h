// How the analytics back-ends write numbers and parameter maps into their log lines.
#pragma once

#include <string>

#include "services/AnalyticParams.h"

namespace Orlix {

// The shortest text that reads back as the same float ("12", "0.37").
std::string FormatAnalyticValue(float value);
// The map as compact JSON, values of unknown types as "<unsupported>".
std::string AnalyticParamsJson(const AnalyticParams& params);

}  // namespace Orlix
