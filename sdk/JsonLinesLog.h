// An append-only log of JSON lines in one file, as the local SDK stand-ins keep what they receive.
//
// Append() only adds the line to a memory buffer; the buffer goes to the file when Flush() is called,
// from a background flusher at least once per flush period while lines wait, and when the log is
// destroyed. Before a write would take the file past maxBytes, the file is rotated: "x.jsonl" becomes
// "x.jsonl.1", "x.jsonl.1" becomes "x.jsonl.2" and so on, keeping keepFiles old files, so the logs
// never grow past (keepFiles + 1) * maxBytes. A file that cannot be written loses the waiting lines
// and is reported once as an error until a write succeeds again; callers never see a failure. Every
// operation is safe from any thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/Result.h"

namespace sdk {

class JsonLinesLog {
public:
    struct Limits {
        std::uintmax_t maxBytes = 5u * 1024u * 1024u;
        int keepFiles = 3;
        std::chrono::milliseconds flushPeriod{1000};
    };

    explicit JsonLinesLog(std::filesystem::path path);
    JsonLinesLog(std::filesystem::path path, Limits limits);
    JsonLinesLog(const JsonLinesLog&) = delete;
    JsonLinesLog& operator=(const JsonLinesLog&) = delete;
    // Stops the flusher and writes what is still buffered.
    ~JsonLinesLog();

    // Adds one line (the compact text of `line`); the first call starts the flusher.
    void Append(const nlohmann::ordered_json& line);
    // Writes every buffered line now.
    void Flush();

    const std::filesystem::path& Path() const { return m_Path; }
    // Name of the n-th old file (1 = the newest).
    std::filesystem::path RotatedPath(int n) const;

private:
    // The write half; m_WriteMutex held.
    void Write(const std::string& lines);
    platform::Result<void> WriteChunk(std::string_view chunk);
    platform::Result<void> Rotate();
    void RunFlusher();

    const std::filesystem::path m_Path;
    const Limits m_Limits;

    // Guards the buffer and the flusher's state; never held while the disk is written, so that
    // Append does not wait for a slow disk.
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::string m_Buffer;
    bool m_Stop = false;
    std::thread m_Flusher;

    // Serialises the writes, so buffers reach the file in the order they were filled.
    std::mutex m_WriteMutex;
    // Size of the current file; -1 until the first write looks at it.
    std::intmax_t m_FileSize = -1;
    bool m_FailureReported = false;
};

// The start of one SDK line: {"time": now as ISO 8601 with the local offset, "kind", "name"}.
nlohmann::ordered_json MakeSdkLine(std::string_view kind, std::string_view name);

}  // namespace sdk
