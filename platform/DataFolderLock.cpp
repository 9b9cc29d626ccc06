/*
 * Takes an exclusive flock on a file in the data folder and ties it to an object's life. Acquire
 * opens the file, tries the lock without waiting, and either reports the holder's pid or records
 * its own.
 */
#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform {

// Closing the descriptor releases the flock. The file itself stays behind, and its presence alone
// locks nothing.
DataFolderLock::~DataFolderLock() {
    ::close(m_Fd);
}

Result<std::unique_ptr<DataFolderLock>> DataFolderLock::Acquire(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and holding the
    // lock after the game has gone.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return Fail("cannot open the lock file " + file.string() + ": " + std::strerror(errno));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since pread and close may overwrite errno.
        const int cause = errno;
        std::string holder;
        char buffer[32] = {};
        if (const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0); n > 0) {
            holder = std::string(buffer, static_cast<std::size_t>(n));
            while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) {
                holder.pop_back();
            }
        }
        ::close(fd);
        if (cause == EWOULDBLOCK) {
            return Fail("the data folder " + folder.string() + " is in use by another Orlix Pour" +
                        (holder.empty() ? std::string() : " (pid " + holder + ")") +
                        "; close that one first, or give this one another --data-dir");
        }
        return Fail("cannot lock " + file.string() + ": " + std::strerror(cause));
    }
    // Who holds it, for the message above (advisory: the flock is what counts).
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first: writing "678" over "12345" would otherwise leave a stray 5 on a second line.
    if (::ftruncate(fd, 0) == 0) {
        (void)::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

}  // namespace platform
