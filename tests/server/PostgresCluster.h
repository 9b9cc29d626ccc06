// A throwaway PostgreSQL cluster for one test: initdb into a fresh folder, pg_ctl start on a Unix
// socket in that folder (no TCP port), and stop and removal when the object goes. initdb refuses to
// run as root, so as root both run as the package's "postgres" user, who owns the folder.
// Available() is false, with Why() saying so, when the binaries or that user are missing.
#pragma once

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

class PostgresCluster {
public:
    PostgresCluster() {
        const std::filesystem::path bin = FindBin();
        if (bin.empty()) {
            m_Why = "PostgreSQL server binaries (initdb, pg_ctl) not found; install Debian's postgresql";
            return;
        }
        std::string runAs;
        const passwd* user = nullptr;
        if (geteuid() == 0) {
            user = getpwnam("postgres");
            if (user == nullptr) {
                m_Why = "running as root and there is no postgres user to run initdb as";
                return;
            }
            runAs = "runuser -u postgres -- ";
        }
        char folder[] = "/tmp/orlix-pg-XXXXXX";
        if (mkdtemp(folder) == nullptr) {
            m_Why = "cannot make a temporary folder";
            return;
        }
        m_Dir = folder;
        if (user != nullptr && chown(folder, user->pw_uid, user->pw_gid) != 0) {
            m_Why = "cannot hand the temporary folder to the postgres user";
            return;
        }
        m_Ctl = runAs + (bin / "pg_ctl").string() + " -D " + (m_Dir / "data").string();
        const std::string init = runAs + (bin / "initdb").string() + " -D " + (m_Dir / "data").string() +
                                 " -A trust -U postgres --no-sync >" + (m_Dir / "initdb.log").string() +
                                 " 2>&1";
        if (std::system(init.c_str()) != 0) {
            m_Why = "initdb failed (see " + (m_Dir / "initdb.log").string() + ")";
            return;
        }
        const std::string start = m_Ctl + " -w -l " + (m_Dir / "server.log").string() + " -o \"-k " +
                                  m_Dir.string() + " -c listen_addresses='' -F\" start >/dev/null 2>&1";
        if (std::system(start.c_str()) != 0) {
            m_Why = "pg_ctl start failed (see " + (m_Dir / "server.log").string() + ")";
            return;
        }
        m_IsRunning = true;
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;
    ~PostgresCluster() {
        if (m_IsRunning) {
            std::system((m_Ctl + " -m immediate stop >/dev/null 2>&1").c_str());
        }
        if (!m_Dir.empty() && m_IsRunning) {
            std::error_code ignored;
            std::filesystem::remove_all(m_Dir, ignored);
        }
    }

    bool Available() const { return m_IsRunning; }
    // Restarts the server (every open connection dies); false when it did not come back.
    bool Restart() {
        return m_IsRunning && std::system((m_Ctl + " -w -m fast restart >/dev/null 2>&1").c_str()) == 0;
    }
    const std::string& Why() const { return m_Why; }
    // The libpq address of the cluster's "postgres" database over its socket.
    std::string Url() const { return "postgresql:///postgres?host=" + m_Dir.string() + "&user=postgres"; }

private:
    static std::filesystem::path FindBin() {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
            if (std::filesystem::exists(entry.path() / "bin" / "initdb")) {
                return entry.path() / "bin";
            }
        }
        return {};
    }

    std::filesystem::path m_Dir;
    std::string m_Ctl;
    std::string m_Why;
    bool m_IsRunning = false;
};

}  // namespace testing_support
