/*
 * A save here only bumps a counter, and a refused one leaves it unchanged.
 */
#include "platform/MemorySettingsStore.h"

#include "platform/Log.h"

namespace platform {

bool MemorySettingsStore::Save() {
    if (m_FailSaves) {
        LogError("settings not saved: the in-memory store was told to fail");
        return false;
    }
    ++m_SaveCount;
    return true;
}

}  // namespace platform
