/*
 * Collects JSON lines in memory and moves them to a size-limited file, shifting full files to
 * numbered names. Append fills m_Buffer under m_Mutex; Flush swaps the buffer out and passes it to
 * Write, which cuts it at line ends and calls WriteChunk and Rotate as the file fills. Flush can
 * run on a caller's thread, on the flusher and in the destructor, so it takes m_WriteMutex first
 * and m_Mutex only inside it, for the swap.
 */
#include "sdk/JsonLinesLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/DateTime.h"
#include "platform/Log.h"

namespace sdk {

JsonLinesLog::JsonLinesLog(std::filesystem::path path) : JsonLinesLog(std::move(path), Limits{}) {}

JsonLinesLog::JsonLinesLog(std::filesystem::path path, Limits limits)
    : m_Path(std::move(path)), m_Limits(limits) {}

JsonLinesLog::~JsonLinesLog() {
    {
        std::lock_guard lock(m_Mutex);
        // Set under the mutex so that the flusher cannot miss it between testing m_Stop and going
        // to sleep.
        m_Stop = true;
    }
    m_Wake.notify_all();
    if (m_Flusher.joinable()) {
        m_Flusher.join();
    }
    // The flusher leaves its loop on m_Stop without writing, so lines added since its last round
    // go out here, after the join.
    Flush();
}

std::filesystem::path JsonLinesLog::RotatedPath(int n) const {
    std::filesystem::path rotated = m_Path;
    rotated += ".";
    rotated += std::to_string(n);
    return rotated;
}

void JsonLinesLog::Append(const nlohmann::ordered_json& line) {
    // Indent -1 keeps the text on one line, and invalid UTF-8 is replaced instead of making dump
    // throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';
    std::lock_guard lock(m_Mutex);
    m_Buffer += text;
    // The thread starts with the first line, so a log that is never used has none. It then waits
    // in RunFlusher until this call releases m_Mutex.
    if (!m_Flusher.joinable() && !m_Stop) {
        m_Flusher = std::thread([this] { RunFlusher(); });
    }
}

void JsonLinesLog::Flush() {
    // Taken before the swap: if two threads swapped first and queued afterwards, the later lines
    // could reach the file first.
    std::lock_guard write(m_WriteMutex);
    std::string lines;
    {
        std::lock_guard lock(m_Mutex);
        lines.swap(m_Buffer);
    }
    if (!lines.empty()) {
        Write(lines);
    }
}

void JsonLinesLog::RunFlusher() {
    std::unique_lock lock(m_Mutex);
    while (!m_Stop) {
        // Append does not notify, so this sleep ends when the period is over or the log is being
        // destroyed.
        m_Wake.wait_for(lock, m_Limits.flushPeriod, [this] { return m_Stop; });
        if (m_Stop || m_Buffer.empty()) {
            continue;
        }
        // Flush locks m_Mutex itself, and the mutex is not recursive, so keeping it here would
        // deadlock.
        lock.unlock();
        Flush();
        lock.lock();
    }
}

// Expects every line in the text to end with a newline, as Append makes sure; the cuts below rely
// on it.
void JsonLinesLog::Write(const std::string& lines) {
    if (m_FileSize < 0) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(m_Path, ec);
        // A file that does not exist yet gives an error here and counts as empty.
        m_FileSize = ec ? 0 : static_cast<std::intmax_t>(size);
    }
    std::string error;
    std::string_view rest = lines;
    while (!rest.empty()) {
        // As many whole lines as still fit under the size limit.
        const auto used = static_cast<std::uintmax_t>(m_FileSize);
        // A file left by an earlier run may already exceed the limit; the test gives 0 then, where
        // the unsigned subtraction would wrap to a huge number.
        const std::uintmax_t room = m_Limits.maxBytes > used ? m_Limits.maxBytes - used : 0;
        std::size_t take = 0;
        if (rest.size() <= room) {
            take = rest.size();
        } else if (room > 0) {
            // Example: with 8 bytes of room and three 5-byte lines, the search goes back from
            // index 7, finds the newline at 4 and takes 5 bytes, one whole line.
            const std::size_t cut = rest.rfind('\n', static_cast<std::size_t>(room - 1));
            take = cut == std::string_view::npos ? 0 : cut + 1;
        }
        if (take == 0) {
            // Rotate sets m_FileSize to 0, so the next pass has the full limit to fill and cannot
            // rotate again before something is written.
            if (m_FileSize > 0) {
                if (const auto rotated = Rotate(); !rotated) {
                    error = rotated.error();
                    break;
                }
                continue;
            }
            // A single line longer than the limit still goes out whole, alone in its file.
            take = rest.find('\n') + 1;
        }
        if (const auto written = WriteChunk(rest.substr(0, take)); !written) {
            error = written.error();
            break;
        }
        rest.remove_prefix(take);
    }

    if (!error.empty()) {
        // A failed write may have left part of its bytes in the file, so the size is read from
        // disk again next time.
        m_FileSize = -1;
        if (!m_FailureReported) {
            m_FailureReported = true;
            platform::LogError("Analytics log " + m_Path.string() + " cannot be written (" + error +
                               "); its lines are dropped until it can");
        }
    } else if (m_FailureReported) {
        m_FailureReported = false;
        platform::LogWarning("Analytics log " + m_Path.string() + " is written again");
    }
}

platform::Result<void> JsonLinesLog::WriteChunk(std::string_view chunk) {
    std::error_code ec;
    // The error is ignored because a folder that could not be made shows up as a failed fopen
    // below.
    std::filesystem::create_directories(m_Path.parent_path(), ec);
    std::FILE* file = std::fopen(m_Path.c_str(), "ab");
    if (file == nullptr) {
        return platform::Fail(std::strerror(errno));
    }
    const std::size_t written = std::fwrite(chunk.data(), 1, chunk.size(), file);
    // Saved before fclose, which may change errno.
    const int writeErrno = written == chunk.size() ? 0 : errno;
    // fclose writes out what stdio still buffers, so a full disk may only be noticed here.
    const bool closed = std::fclose(file) == 0;
    if (written != chunk.size() || !closed) {
        return platform::Fail(std::strerror(writeErrno != 0 ? writeErrno : errno));
    }
    m_FileSize += static_cast<std::intmax_t>(chunk.size());
    return platform::Ok();
}

platform::Result<void> JsonLinesLog::Rotate() {
    std::error_code ec;
    if (m_Limits.keepFiles <= 0) {
        std::filesystem::remove(m_Path, ec);
    } else {
        // The oldest file goes first, then the rest move from the highest number down so that none
        // lands on one not yet moved. With keepFiles 3: .3 is removed, .2 becomes .3, .1 becomes
        // .2, and the current file becomes .1.
        std::filesystem::remove(RotatedPath(m_Limits.keepFiles), ec);
        for (int n = m_Limits.keepFiles - 1; n >= 1; --n) {
            if (std::filesystem::exists(RotatedPath(n), ec)) {
                std::filesystem::rename(RotatedPath(n), RotatedPath(n + 1), ec);
            }
        }
        // Errors from shifting the old files do not count; only moving the current file decides
        // the result.
        ec.clear();
        std::filesystem::rename(m_Path, RotatedPath(1), ec);
    }
    if (ec) {
        return platform::Fail("cannot rotate: " + ec.message());
    }
    m_FileSize = 0;
    return platform::Ok();
}

nlohmann::ordered_json MakeSdkLine(std::string_view kind, std::string_view name) {
    // ordered_json keeps insertion order, so these three keys come first in the written line.
    nlohmann::ordered_json line;
    line["time"] = platform::DateTime::Now().ToIso8601();
    line["kind"] = kind;
    line["name"] = name;
    return line;
}

}  // namespace sdk
