// Gift codes in a PostgreSQL database, for several server processes that share one database.
//
// A libpq connection serves one statement at a time, so the store keeps a small pool: a request
// borrows a connection, runs one statement with bound parameters, and gives it back. A connection
// that broke is dropped and a fresh one opened; a statement that met a dead connection (after a
// database restart, say) is run once more on a fresh one before the failure is reported. The store
// also keeps the rate limit's buckets, so that every server on the database shares one limit.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/CodeStore.h"

struct pg_conn;
struct pg_result;

namespace server {

class PostgresCodeStore final : public CodeStore {
public:
    // Connects once and brings the schema up to date; throws CodeStoreError.
    explicit PostgresCodeStore(std::string url, std::size_t poolSize = 16);
    ~PostgresCodeStore() override;
    PostgresCodeStore(const PostgresCodeStore&) = delete;
    PostgresCodeStore& operator=(const PostgresCodeStore&) = delete;

    bool Add(const GiftCode& code) override;
    std::vector<GiftCode> List() override;
    bool Revoke(const std::string& code) override;
    std::optional<Grant> Check(const std::string& code, std::int64_t now) override;
    bool Use(const std::string& code, std::int64_t now) override;
    std::optional<bool> TakeToken(const std::string& client, double perMinute, double burst) override;

private:
    struct ResultDeleter {
        void operator()(pg_result* result) const;
    };
    using Result = std::unique_ptr<pg_result, ResultDeleter>;

    pg_conn* Connect();
    pg_conn* Borrow();
    // Opens one more connection once the pool has room for it.
    pg_conn* Reconnect();
    void Return(pg_conn* connection);
    // Runs one statement on a borrowed connection, once more on a fresh connection when the borrowed
    // one turns out dead; throws CodeStoreError unless it succeeds.
    Result Run(const char* sql, const std::vector<std::string>& params, const std::vector<bool>& isNull = {});
    void Migrate();

    std::string m_Url;
    std::size_t m_PoolSize;
    std::mutex m_Mutex;
    std::condition_variable m_Returned;
    std::vector<pg_conn*> m_Idle;
    std::size_t m_Open = 0;
    std::atomic<unsigned> m_Takings{0};
};

}  // namespace server
