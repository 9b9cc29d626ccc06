// A settings store that never touches the disk, for tests and tools: Save() only counts.
#pragma once

#include "platform/SettingsStore.h"

namespace platform {

class MemorySettingsStore final : public SettingsStore {
public:
    // Always succeeds, unless SetFailSaves(true) makes it fail the way a full disk would (logged).
    bool Save() override;

    int SaveCount() const { return m_SaveCount; }
    // Replaces every value at once (loaders and tools).
    void Assign(std::map<std::string, Value, std::less<>> values) { Replace(std::move(values)); }
    void SetFailSaves(bool fail) { m_FailSaves = fail; }

private:
    int m_SaveCount = 0;
    bool m_FailSaves = false;
};

}  // namespace platform
