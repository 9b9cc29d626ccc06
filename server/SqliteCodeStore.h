// Gift codes in one SQLite file (WAL mode), the server's default storage.
//
// One connection serves the whole process behind a mutex: every statement is a single indexed
// lookup or update, far cheaper than the HTTP exchange around it. Other processes may open the same
// file; a statement that meets their lock waits for it (busy timeout) instead of failing.
#pragma once

#include <mutex>
#include <string>

#include "server/CodeStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteCodeStore final : public CodeStore {
public:
    // Opens or creates the file and brings its schema up to date; throws CodeStoreError.
    explicit SqliteCodeStore(const std::string& path);
    ~SqliteCodeStore() override;
    SqliteCodeStore(const SqliteCodeStore&) = delete;
    SqliteCodeStore& operator=(const SqliteCodeStore&) = delete;

    bool Add(const GiftCode& code) override;
    std::vector<GiftCode> List() override;
    bool Revoke(const std::string& code) override;
    std::optional<Grant> Check(const std::string& code, std::int64_t now) override;
    bool Use(const std::string& code, std::int64_t now) override;

private:
    void Migrate();
    void Exec(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    // Steps a statement, waiting out locks held by other connections; answers the final result code.
    int Step(sqlite3_stmt* statement);
    [[noreturn]] void Fail(const std::string& what);

    std::mutex m_Mutex;
    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Check = nullptr;
    sqlite3_stmt* m_Use = nullptr;
};

}  // namespace server
