// The handful of POSIX file calls a crash-safe save makes, behind one seam so that tests can fail any
// one of them and check that nothing is lost.
//
// Every call answers like its POSIX namesake: -1 (or false) with errno set on failure. RealFileOps()
// is the process-wide pass-through used everywhere outside tests.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace platform {

class FileOps {
public:
    virtual ~FileOps() = default;

    // mkstemp on `pattern` (its trailing XXXXXX replaced in place).
    virtual int CreateTemp(char* pattern) = 0;
    virtual ssize_t Write(int fd, const void* data, std::size_t size) = 0;
    // fsync of a file.
    virtual int Flush(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int Rename(const char* from, const char* to) = 0;
    // Opens a folder for FlushFolder.
    virtual int OpenFolder(const char* path) = 0;
    // fsync of a folder opened with OpenFolder.
    virtual int FlushFolder(int fd) = 0;
    virtual int Unlink(const char* path) = 0;
    // open(path, O_RDONLY | O_NONBLOCK) and read, for loading a file whole.
    virtual int OpenRead(const char* path) = 0;
    virtual ssize_t Read(int fd, void* buffer, std::size_t size) = 0;
};

FileOps& RealFileOps();

// Writes all of `size` bytes to `fd` through `ops`, again after an interrupted or partial write;
// false with `err` set when a write fails or writes nothing.
bool WriteAll(FileOps& ops, int fd, const void* data, std::size_t size, int& err);

}  // namespace platform
