#include "platform/FileOps.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

namespace platform {
namespace {

class PosixFileOps final : public FileOps {
public:
    int CreateTemp(char* pattern) override { return ::mkostemp(pattern, O_CLOEXEC); }
    ssize_t Write(int fd, const void* data, std::size_t size) override { return ::write(fd, data, size); }
    int Flush(int fd) override { return ::fsync(fd); }
    int Close(int fd) override { return ::close(fd); }
    int Rename(const char* from, const char* to) override { return std::rename(from, to); }
    int OpenFolder(const char* path) override { return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }
    int FlushFolder(int fd) override { return ::fsync(fd); }
    int Unlink(const char* path) override { return ::unlink(path); }
    int OpenRead(const char* path) override {
        // Non-blocking so that a FIFO in a file's place does not wait for a writer; the reader refuses
        // anything but a regular file anyway.
        return ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    }
    ssize_t Read(int fd, void* buffer, std::size_t size) override { return ::read(fd, buffer, size); }
};

}  // namespace

FileOps& RealFileOps() {
    static PosixFileOps ops;
    return ops;
}

}  // namespace platform
