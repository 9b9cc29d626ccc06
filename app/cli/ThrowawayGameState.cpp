/*
 * Swaps the process-wide settings store and data folder for throwaway ones on construction and
 * undoes it on destruction; m_Folder stays empty on failure, which both ok() and the destructor go
 * by.
 */
#include "app/cli/ThrowawayGameState.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "platform/DataFolder.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"

namespace Orlix::cli {

ThrowawayGameState::ThrowawayGameState(const char* tool) {
    platform::SetSettings(std::make_unique<platform::MemorySettingsStore>());
    std::string folder =
        (std::filesystem::temp_directory_path() / (std::string("orlix-pour-") + tool + "-XXXXXX")).string();
    // mkdtemp writes the final name over the XXXXXX in place, so it needs this writable string.
    if (mkdtemp(folder.data()) == nullptr) {
        std::cerr << "cannot create a temporary data folder\n";
        return;
    }
    m_Folder = folder;
    platform::SetDataDir(m_Folder);
}

ThrowawayGameState::~ThrowawayGameState() {
    platform::SetSettings(nullptr);
    if (!m_Folder.empty()) {
        platform::SetDataDir({});
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
}

}  // namespace Orlix::cli
