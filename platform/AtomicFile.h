// Crash-safe file replacement: a file is either the old version or the new one, never a torn mix.
//
// The new bytes go to a temporary file in the target's own folder (so the rename never crosses a file
// system), which is flushed to the device, renamed over the target, and the folder is flushed so that
// the rename itself survives a power cut. A target that is a symbolic link is written through: the
// file it points to is replaced and the link stays.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileOps.h"
#include "platform/Result.h"

namespace platform {

// Replaces `target` with `bytes`. On failure the error is a one-line reason
// ("cannot create temporary file in /x: Read-only file system"); on failure the old file is untouched
// and no temporary file is left behind. The new file is readable by its owner only. A failed flush of
// the folder after the rename is logged as a warning and the write stands (the new file is in place).
Result<void> WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                 FileOps& ops = RealFileOps());

// WriteFileAtomically without the flushes to the device, for files that can be made again (a cache):
// readers still see the old file or the whole new one, but after a power cut the file may be cut
// short, which the reader has to notice (a checksum).
Result<void> ReplaceFileUnflushed(const std::filesystem::path& target, std::string_view bytes,
                                  FileOps& ops = RealFileOps());

// The file a write to `path` lands in: `path` itself, or the end of its chain of symbolic links.
std::filesystem::path ResolveLinks(const std::filesystem::path& path);

// Prefix of the temporary files WriteFileAtomically creates beside `target` (".name.").
std::string AtomicTempPrefix(const std::filesystem::path& target);

// Removes temporary files beside `target` left by a writer that was killed mid-save and that are
// older than `minAgeSeconds` (a younger one may belong to a save still running in another process).
void RemoveStaleAtomicTemps(const std::filesystem::path& target, int minAgeSeconds = 60);

// Why ReadWholeFile gave no text: the file is not there, the process may not read it, or opening or
// reading it failed otherwise.
enum class ReadFailure { Missing, Denied, Unreadable };

// Reads a whole regular file of at most `maxBytes`. On failure the error names the file and the cause
// ("<path> does not exist" for a missing file) and `failure`, when given, says which kind it was. A
// path that is not a regular file (a folder, a device, a FIFO: opened without waiting for a writer)
// or that holds more than `maxBytes` is Unreadable, and nothing past the limit is read.
inline constexpr std::size_t kDefaultMaxReadBytes = std::size_t{64} << 20;
Result<std::string> ReadWholeFile(const std::filesystem::path& path, ReadFailure* failure = nullptr,
                                  FileOps& ops = RealFileOps(), std::size_t maxBytes = kDefaultMaxReadBytes);

// Removes every temporary file an atomic write left in `folder` (".name.XXXXXX"). Only safe while no
// other process writes there: the game calls it once it holds the data folder's lock.
void RemoveAtomicTempsIn(const std::filesystem::path& folder);

}  // namespace platform
