// Collects the log lines written while it exists, so a test can check what was reported.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace testing_support {

class LogCapture {
public:
    struct Line {
        platform::LogLevel level;
        std::string text;
    };

    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    std::vector<Line> Lines() const;
    // Lines of exactly that level.
    std::vector<std::string> Of(platform::LogLevel level) const;
    std::vector<std::string> Errors() const { return Of(platform::LogLevel::Error); }

private:
    mutable std::mutex m_Mutex;
    std::vector<Line> m_Lines;
    int m_HookId = 0;
};

}  // namespace testing_support
