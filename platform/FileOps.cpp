/*
 * Passes each FileOps call straight to the system and adds the write loop that callers need on
 * top. The implementation holds no state, so one shared instance serves the whole process.
 */
#include "platform/FileOps.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

class PosixFileOps final : public FileOps {
public:
    // Descriptors opened here are close-on-exec, so programs started later do not inherit them.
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

// Advances through the buffer by what each write accepted: if 4096 bytes are asked for and 1000 go
// out, the next call offers the remaining 3096. Size 0 succeeds without a call, and err is left
// alone on success.
bool WriteAll(FileOps& ops, int fd, const void* data, std::size_t size, int& err) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ops.Write(fd, bytes, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that returns 0 sets no errno, so EIO stands in for the reason; looping on it
            // might never end.
            err = n < 0 ? errno : EIO;
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace platform
