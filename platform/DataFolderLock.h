// The data folder's lock: one game at a time keeps its progress there. Two games saving the same files
// would each write back their own, older progress over the other's.
//
// An exclusive flock on "orlix-pour.lock" inside the folder, held for the life of the object (the
// kernel drops it when the process ends, however it ends). The tool's read-only commands never take it.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/Result.h"

namespace platform {

class DataFolderLock {
public:
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // The lock on `folder`, or why not: another process holds it ("... is in use by another Orlix
    // Pour (pid N)"), or the lock file cannot be made.
    static Result<std::unique_ptr<DataFolderLock>> Acquire(const std::filesystem::path& folder);

    static constexpr const char* kFileName = "orlix-pour.lock";

private:
    explicit DataFolderLock(int fd) : m_Fd(fd) {}
    int m_Fd;
};

}  // namespace platform
