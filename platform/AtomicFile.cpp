/*
 * Replaces files by writing a temporary one and renaming it over the target, reads whole files up
 * to a size limit, and clears away temporaries left behind. Both public writers run ReplaceFile
 * and differ only in whether it flushes. The name built by AtomicTempPrefix plus six characters
 * ties writing to cleaning: both removers recognise leftovers by that shape, so it has to change
 * in all three places together. System calls on open files mostly go through FileOps, and their
 * errno is picked up before another call can overwrite it.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/Log.h"

namespace platform {
namespace {

std::string Reason(const std::string& what, const std::filesystem::path& path, int err) {
    return what + " " + path.string() + ": " + std::strerror(err);
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    const std::filesystem::path parent = target.parent_path();
    // A bare name such as "save.json" has an empty parent, which could not be opened as a folder;
    // "." stands for the same place.
    return parent.empty() ? std::filesystem::path(".") : parent;
}

}  // namespace

std::string AtomicTempPrefix(const std::filesystem::path& target) {
    // Appended piecewise: g++ 12 reports a false -Wrestrict for "." + name + "." at -O3.
    std::string prefix(1, '.');
    prefix.append(target.filename().string());
    prefix.push_back('.');
    return prefix;
}

std::filesystem::path ResolveLinks(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    // 40 is the kernel's own limit on a chain of links.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        // A path that does not exist yet is not a link either, so a first save gets its own path
        // back.
        if (!std::filesystem::is_symlink(current, ec)) {
            return current;
        }
        std::filesystem::path next = std::filesystem::read_symlink(current, ec);
        if (ec) {
            return current;
        }
        // A relative link counts from the folder that holds the link, not from the working
        // directory: /a/link pointing to data/x leads to /a/data/x.
        current = next.is_absolute() ? next : FolderOf(current) / next;
    }
    return current;
}

namespace {

Result<void> ReplaceFile(const std::filesystem::path& linkOrTarget, std::string_view bytes, FileOps& ops,
                         bool durable) {
    // Resolved before anything else, because the temporary's folder and the rename both depend on
    // the final target; renaming over the link itself would replace the link.
    const std::filesystem::path target = ResolveLinks(linkOrTarget);
    const std::filesystem::path folder = FolderOf(target);
    std::string pattern = (folder / (AtomicTempPrefix(target) + "XXXXXX")).string();
    // The X's are overwritten in place with the name chosen, so the pattern needs a writable
    // buffer with its own terminator. The temporary's path is read back from it afterwards.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    const int fd = ops.CreateTemp(name.data());
    if (fd < 0) {
        return Fail(Reason("cannot create temporary file in", folder, errno));
    }
    const std::filesystem::path temp(name.data());
    // Every failure from here up to the rename leaves through this helper, which removes the
    // temporary. The error number is passed by value, so the unlink cannot change the reason
    // reported.
    auto fail = [&](const std::string& what, const std::filesystem::path& path, int err) {
        ops.Unlink(temp.c_str());
        return Fail(Reason(what, path, err));
    };

    int err = 0;
    if (!WriteAll(ops, fd, bytes.data(), bytes.size(), err)) {
        ops.Close(fd);
        return fail("cannot write", temp, err);
    }
    if (durable && ops.Flush(fd) != 0) {
        // Copied first, since closing may set errno anew.
        err = errno;
        ops.Close(fd);
        return fail("cannot flush", temp, err);
    }
    // Closing can still report a write error that was held back, so it is checked before the
    // rename, while the old file is still in place.
    if (ops.Close(fd) != 0) {
        return fail("cannot close", temp, errno);
    }
    if (ops.Rename(temp.c_str(), target.c_str()) != 0) {
        return fail("cannot replace", target, errno);
    }
    if (!durable) {
        return Ok();
    }
    // The data is in place; flushing the folder makes the rename durable. A failure here cannot be
    // undone any more and the new file is already visible, so it is reported but the write stands.
    const int dirFd = ops.OpenFolder(folder.c_str());
    if (dirFd < 0) {
        LogWarning(Reason("saved, but cannot open the folder to flush it:", folder, errno));
        return Ok();
    }
    if (ops.FlushFolder(dirFd) != 0) {
        LogWarning(Reason("saved, but cannot flush the folder", folder, errno));
    }
    if (ops.Close(dirFd) != 0) {
        LogWarning(Reason("saved, but cannot close the folder", folder, errno));
    }
    return Ok();
}

}  // namespace

Result<void> WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, FileOps& ops) {
    return ReplaceFile(target, bytes, ops, true);
}

Result<void> ReplaceFileUnflushed(const std::filesystem::path& target, std::string_view bytes, FileOps& ops) {
    return ReplaceFile(target, bytes, ops, false);
}

void RemoveStaleAtomicTemps(const std::filesystem::path& target, int minAgeSeconds) {
    const std::string prefix = AtomicTempPrefix(target);
    std::error_code ec;
    // Taken once, so all entries are measured against the same moment.
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(target), ec)) {
        const std::string name = entry.path().filename().string();
        // mkstemp appends exactly six characters to the prefix.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        std::error_code timeError;
        const auto written = entry.last_write_time(timeError);
        // A file whose time cannot be read is kept, as its age is unknown. With the limit at 60,
        // one written 59 seconds ago stays and one written 60 seconds ago goes.
        if (timeError || now - written < std::chrono::seconds(minAgeSeconds)) {
            continue;
        }
        std::filesystem::remove(entry.path(), timeError);
    }
}

void RemoveAtomicTempsIn(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // "." + a file's name + "." + the six characters mkstemp put in place of XXXXXX.
        const auto dot = name.rfind('.');
        // For ".a.Xy12Zq" the size is 9 and the last dot sits at 2, which is 9 - 7, so it matches.
        // Requiring the dot past index 1 means at least one character of a file name stands
        // between the two dots.
        const bool looksTemp = name.size() > 8 && name[0] == '.' && dot == name.size() - 7 && dot > 1 &&
                               std::all_of(name.begin() + static_cast<std::ptrdiff_t>(dot) + 1, name.end(),
                                           [](unsigned char c) { return std::isalnum(c) != 0; });
        std::error_code typeError;
        // is_regular_file follows links, so links are asked about separately; one that points to a
        // regular file is left alone.
        if (!looksTemp || !entry.is_regular_file(typeError) || entry.is_symlink(typeError)) {
            continue;
        }
        if (std::filesystem::remove(entry.path(), typeError)) {
            LogWarning("removed " + entry.path().string() + ", left by a save that was interrupted");
        }
    }
}

Result<std::string> ReadWholeFile(const std::filesystem::path& path, ReadFailure* failure, FileOps& ops,
                                  std::size_t maxBytes) {
    const auto fail = [&](ReadFailure kind, std::string text) -> Result<std::string> {
        if (failure != nullptr) {
            *failure = kind;
        }
        return Fail(std::move(text));
    };
    const int fd = ops.OpenRead(path.c_str());
    if (fd < 0) {
        const int cause = errno;
        if (cause == ENOENT) {
            return fail(ReadFailure::Missing, path.string() + " does not exist");
        }
        const bool denied = cause == EACCES || cause == EPERM;
        return fail(denied ? ReadFailure::Denied : ReadFailure::Unreadable, Reason("cannot open", path, cause));
    }
    // Asked of the open descriptor rather than the path, so the type and size checked belong to
    // the very file that is read, even if the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int cause = errno;
        ops.Close(fd);
        return fail(ReadFailure::Unreadable, Reason("cannot read", path, cause));
    }
    if (!S_ISREG(info.st_mode)) {
        ops.Close(fd);
        return fail(ReadFailure::Unreadable, path.string() + " is not a regular file");
    }
    const auto tooLarge = [&] {
        ops.Close(fd);
        return fail(ReadFailure::Unreadable,
                    path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    };
    // Refuses by the stated size before reading anything; the check inside the loop covers a file
    // whose size changes afterwards.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return tooLarge();
    }
    std::string content;
    char buffer[16384];
    for (;;) {
        // Runs before each read, including the one that finds the end, so text over the limit is
        // never returned. With a limit of 10, ten bytes pass and the next read ends the loop,
        // while eleven are refused here.
        if (content.size() > maxBytes) {
            return tooLarge();  // grew while being read
        }
        const ssize_t n = ops.Read(fd, buffer, sizeof buffer);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            // A signal interrupted the read before any data arrived; nothing is lost by asking
            // again.
            if (errno == EINTR) {
                continue;
            }
            const int cause = errno;
            ops.Close(fd);
            return fail(ReadFailure::Unreadable, Reason("cannot read", path, cause));
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ops.Close(fd);
    return content;
}

}  // namespace platform
