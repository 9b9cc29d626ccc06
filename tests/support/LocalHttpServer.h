// A cpp-httplib server on a free loopback port, run on its own thread for the length of one test, so
// that HTTP clients are tested against real sockets. Routes are added before Start(). Header-only:
// a test executable that includes it links cpp-httplib.
#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace testing_support {

class LocalHttpServer {
public:
    LocalHttpServer() = default;
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;
    ~LocalHttpServer() { Stop(); }

    httplib::Server& Routes() { return m_Server; }

    // Binds a free port and serves; answers false when no port could be had.
    bool Start() {
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        if (m_Port <= 0) {
            return false;
        }
        // The socket listens from the bind on, so a request sent before the thread runs waits in the
        // backlog.
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        // stop() only ends a loop that is already running, so Stop() must not come before it.
        while (!m_Server.is_running()) {
            std::this_thread::yield();
        }
        return true;
    }
    void Stop() {
        if (m_Thread.joinable()) {
            m_Server.stop();
            m_Thread.join();
        }
    }
    int Port() const { return m_Port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_Port) + path;
    }

private:
    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
};

}  // namespace testing_support
