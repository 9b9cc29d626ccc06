// How often each analytics event has been pushed over the whole install, one integer per event name
// in the plain store under "EventCount." + name.
#pragma once

#include <string>

namespace Orlix {
class IDataService;

class EventCountModule {
public:
    static constexpr const char* KEY_PREFIX = "EventCount.";

    // The store is borrowed and must outlive the module.
    explicit EventCountModule(Orlix::IDataService& data) : m_Data(data) {}

    // The stored count, 0 when absent.
    int GetCount(const std::string& name);
    // Adds 1 to the stored count and answers the new value.
    int IncreaseCount(const std::string& name);
    void ResetCount(const std::string& name);

private:
    Orlix::IDataService& m_Data;
};

}  // namespace Orlix
