/*
 * Keeps a log hook registered for the object's lifetime and stores lines under a mutex, so other
 * threads may log while a test takes a snapshot.
 */
#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    m_HookId = platform::AddLogHook([this](platform::LogLevel level, const std::string& text) {
        std::lock_guard lock(m_Mutex);
        m_Lines.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    // The hook holds this object's address, so it goes before the members do.
    platform::RemoveLogHook(m_HookId);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(m_Mutex);
    return m_Lines;
}

std::vector<std::string> LogCapture::Of(platform::LogLevel level) const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> out;
    for (const auto& line : m_Lines) {
        if (line.level == level) {
            out.push_back(line.text);
        }
    }
    return out;
}

}  // namespace testing_support
