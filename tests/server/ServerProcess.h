// Runs the real orlix-pour-server binary on a free loopback port for one test: starts it with
// --port 0, reads the port from the first line of its standard output, and stops it with SIGTERM.
// Header-only; the test target defines ORLIX_SERVER_BINARY.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

class ServerProcess {
public:
    ServerProcess() = default;
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess() {
        if (m_Pid > 0) {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
        if (m_Out != nullptr) {
            std::fclose(m_Out);
        }
    }

    // Starts the server with `args` after --port 0; false when it did not print a port.
    bool Start(const std::vector<std::string>& args) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
        std::vector<std::string> all = {ORLIX_SERVER_BINARY, "--port", "0"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : all) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&m_Pid, ORLIX_SERVER_BINARY, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        if (spawned != 0) {
            m_Pid = -1;
            close(pipeFds[0]);
            return false;
        }
        m_Out = fdopen(pipeFds[0], "r");
        char line[64] = {};
        if (m_Out == nullptr || std::fgets(line, sizeof line, m_Out) == nullptr) {
            return false;
        }
        m_Port = std::atoi(line);
        return m_Port > 0;
    }

    // Sends SIGTERM and answers the exit status (-1 when it did not exit normally).
    int Terminate() {
        if (m_Pid <= 0) {
            return -1;
        }
        kill(m_Pid, SIGTERM);
        int status = 0;
        waitpid(m_Pid, &status, 0);
        m_Pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Stops and resumes the server process (SIGSTOP, SIGCONT): requests sent meanwhile wait in its
    // socket backlog, as behind a slow server.
    void Pause() {
        if (m_Pid > 0) {
            kill(m_Pid, SIGSTOP);
        }
    }
    void Resume() {
        if (m_Pid > 0) {
            kill(m_Pid, SIGCONT);
        }
    }

    int Port() const { return m_Port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port); }

private:
    pid_t m_Pid = -1;
    FILE* m_Out = nullptr;
    int m_Port = 0;
};

}  // namespace testing_support
