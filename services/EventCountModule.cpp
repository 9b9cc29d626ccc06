/*
 * Nothing is cached here: each call goes to the data store under the prefixed name, and a reset
 * writes 0 instead of removing the key.
 */
#include "services/EventCountModule.h"

#include "player/IDataService.h"

namespace Orlix {

int EventCountModule::GetCount(const std::string& name) {
    return m_Data.GetInt(KEY_PREFIX + name, 0);
}

int EventCountModule::IncreaseCount(const std::string& name) {
    const int count = GetCount(name) + 1;
    m_Data.SetInt(KEY_PREFIX + name, count);
    return count;
}

void EventCountModule::ResetCount(const std::string& name) {
    m_Data.SetInt(KEY_PREFIX + name, 0);
}

}  // namespace Orlix
