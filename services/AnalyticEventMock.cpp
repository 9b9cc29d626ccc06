/*
 * Turns each analytics event into one log line, with WriteValue making text of the boxed
 * parameters, and logs user properties directly. Both calls return early while IsDisable is set,
 * so a disabled back-end writes nothing.
 */
#include "services/AnalyticEventMock.h"

#include <sstream>

#include "platform/Log.h"

namespace Orlix {

namespace {

// The pointer form of any_cast answers null unless the stored type matches exactly, so the types
// are tried in turn. Nothing is converted: a boxed long or const char* prints as '?'.
void WriteValue(std::ostringstream& out, const std::any& value) {
    if (const int* i = std::any_cast<int>(&value)) {
        out << *i;
    } else if (const float* f = std::any_cast<float>(&value)) {
        out << *f;
    } else if (const double* d = std::any_cast<double>(&value)) {
        out << *d;
    } else if (const bool* b = std::any_cast<bool>(&value)) {
        out << (*b ? "true" : "false");
    } else if (const std::string* s = std::any_cast<std::string>(&value)) {
        out << *s;
    } else {
        out << '?';
    }
}

}  // namespace

void AnalyticEventMock::PushEvent(const std::string& eventName, float value, const AnalyticParams& param) {
    if (IsDisable) {
        return;
    }
    std::ostringstream line;
    line << "PushEvent: " << eventName << ' ' << value;
    for (const auto& [key, any] : param) {
        line << ' ' << key << '=';
        WriteValue(line, any);
    }
    platform::Log(line.str());
}

void AnalyticEventMock::SetUserProperty(const std::string& name, const std::string& property) {
    if (IsDisable) {
        return;
    }
    platform::Log("SetUserProperty: " + name + "=" + property);
}

}  // namespace Orlix
