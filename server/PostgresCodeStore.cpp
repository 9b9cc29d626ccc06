#include "server/PostgresCodeStore.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace server {
namespace {

constexpr int kSchemaVersion = 2;
// Every this many token takings, buckets that have been full again for a while are deleted.
constexpr unsigned kForgetEvery = 4096;

// libpq ends its messages with a newline, which is trimmed so the text fits into a one-line error.
// PQconnectdb returns null only when it cannot allocate memory, hence the text for a null
// connection.
std::string ConnectionError(pg_conn* connection) {
    std::string message = connection != nullptr ? PQerrorMessage(connection) : "out of memory";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return message;
}

}  // namespace

void PostgresCodeStore::ResultDeleter::operator()(pg_result* result) const {
    PQclear(result);
}

// With a pool size of 0, Borrow could wait for ever, so 0 becomes 1.
PostgresCodeStore::PostgresCodeStore(std::string url, std::size_t poolSize)
    : m_Url(std::move(url)), m_PoolSize(poolSize == 0 ? 1 : poolSize) {
    // Connecting here makes a wrong address fail at construction. The connection is parked as idle
    // and then counted, and Migrate borrows it again.
    Return(Connect());
    ++m_Open;
    Migrate();
}

// Closes only the idle connections, so no operation may still be running when the store is
// destroyed.
PostgresCodeStore::~PostgresCodeStore() {
    for (pg_conn* connection : m_Idle) {
        PQfinish(connection);
    }
}

pg_conn* PostgresCodeStore::Connect() {
    pg_conn* connection = PQconnectdb(m_Url.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        // A failed attempt still yields an object that must be finished. Its message is copied
        // first because PQfinish frees it.
        const std::string message = ConnectionError(connection);
        PQfinish(connection);
        throw CodeStoreError("cannot connect to the database: " + message);
    }
    return connection;
}

pg_conn* PostgresCodeStore::Borrow() {
    std::unique_lock lock(m_Mutex);
    m_Returned.wait(lock, [&] { return !m_Idle.empty() || m_Open < m_PoolSize; });
    if (!m_Idle.empty()) {
        pg_conn* connection = m_Idle.back();
        m_Idle.pop_back();
        return connection;
    }
    lock.unlock();
    return Reconnect();
}

void PostgresCodeStore::Return(pg_conn* connection) {
    std::lock_guard lock(m_Mutex);
    if (PQstatus(connection) == CONNECTION_OK) {
        m_Idle.push_back(connection);
    } else {
        PQfinish(connection);
        --m_Open;
    }
    // Either branch leaves something for a waiter: an idle connection or a free slot.
    m_Returned.notify_one();
}

PostgresCodeStore::Result PostgresCodeStore::Run(const char* sql, const std::vector<std::string>& params,
                                                 const std::vector<bool>& isNull) {
    std::vector<const char*> values;
    values.reserve(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        values.push_back(i < isNull.size() && isNull[i] ? nullptr : params[i].c_str());
    }
    auto execute = [&](pg_conn* connection) {
        Result result(PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr, values.data(),
                                   nullptr, nullptr, 0));
        const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK ? std::move(result) : Result();
    };
    pg_conn* connection = Borrow();
    Result result = execute(connection);
    if (!result && PQstatus(connection) != CONNECTION_OK) {
        // The connection died under us (the database restarted, a proxy dropped it): the pool may
        // hold more like it, so the one retry runs on a fresh connection. A pooled connection found
        // dead never delivered the statement; one that died in flight may have, and a use retried
        // then can cost the code one use, never grant twice (each statement is its own transaction).
        Return(connection);
        connection = Reconnect();
        result = execute(connection);
    }
    if (!result) {
        const std::string message = ConnectionError(connection);
        Return(connection);
        throw CodeStoreError("database statement failed: " + message);
    }
    Return(connection);
    return result;
}

pg_conn* PostgresCodeStore::Reconnect() {
    {
        std::unique_lock lock(m_Mutex);
        m_Returned.wait(lock, [&] { return m_Open < m_PoolSize; });
        ++m_Open;
    }
    try {
        return Connect();
    } catch (...) {
        std::lock_guard lock(m_Mutex);
        --m_Open;
        m_Returned.notify_one();
        throw;
    }
}

void PostgresCodeStore::Migrate() {
    // One statement batch in one transaction; the advisory lock keeps two servers starting at once
    // from migrating the same database together.
    pg_conn* connection = Borrow();
    const std::string sql =
        "BEGIN;"
        "SET LOCAL client_min_messages = warning;"  // no notice for each table that exists already
        "SELECT pg_advisory_xact_lock(7461726);"
        "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS gift_codes ("
        " code TEXT PRIMARY KEY,"
        " gold BIGINT NOT NULL DEFAULT 0,"
        " level INTEGER NOT NULL DEFAULT 0,"
        " uses BIGINT NOT NULL DEFAULT 1,"
        " used BIGINT NOT NULL DEFAULT 0,"
        " expires_at BIGINT,"
        " revoked BOOLEAN NOT NULL DEFAULT FALSE);"
        // Version 2: the rate limit's buckets, shared by every server on the database.
        "CREATE TABLE IF NOT EXISTS rate_buckets ("
        " client TEXT PRIMARY KEY,"
        " tokens DOUBLE PRECISION NOT NULL,"
        " updated_at DOUBLE PRECISION NOT NULL);"
        "INSERT INTO schema_version (version) SELECT " +
        std::to_string(kSchemaVersion) +
        " WHERE NOT EXISTS (SELECT 1 FROM schema_version);"
        "UPDATE schema_version SET version = " + std::to_string(kSchemaVersion) +
        " WHERE version < " + std::to_string(kSchemaVersion) + ";"
        "COMMIT;";
    Result result(PQexec(connection, sql.c_str()));
    const bool ok = result && PQresultStatus(result.get()) == PGRES_COMMAND_OK;
    const std::string message = ok ? "" : ConnectionError(connection);
    if (!ok) {
        Result rollback(PQexec(connection, "ROLLBACK"));
    }
    Return(connection);
    if (!ok) {
        throw CodeStoreError("cannot create the schema: " + message);
    }
    Result version = Run("SELECT max(version) FROM schema_version", {});
    if (PQntuples(version.get()) == 1 && std::atoi(PQgetvalue(version.get(), 0, 0)) > kSchemaVersion) {
        throw CodeStoreError("the database was written by a newer server");
    }
}

bool PostgresCodeStore::Add(const GiftCode& code) {
    // used and revoked start from the column defaults, whatever the GiftCode holds. The empty
    // string for a missing expiry is only a placeholder, since its flag sends NULL. For an
    // existing code the insert does nothing, so the row count is 0 and the answer false.
    Result result =
        Run("INSERT INTO gift_codes (code, gold, level, uses, expires_at) VALUES ($1, $2, $3, $4, $5) "
            "ON CONFLICT (code) DO NOTHING",
            {code.code, std::to_string(code.gold), std::to_string(code.level), std::to_string(code.uses),
             code.expiresAt ? std::to_string(*code.expiresAt) : std::string()},
            {false, false, false, false, !code.expiresAt.has_value()});
    return std::atoi(PQcmdTuples(result.get())) == 1;
}

std::vector<GiftCode> PostgresCodeStore::List() {
    Result result =
        Run("SELECT code, gold, level, uses, used, expires_at, revoked FROM gift_codes ORDER BY code", {});
    std::vector<GiftCode> codes;
    const int rows = PQntuples(result.get());
    for (int row = 0; row < rows; ++row) {
        pg_result* r = result.get();
        GiftCode code;
        code.code = PQgetvalue(r, row, 0);
        code.gold = std::strtoll(PQgetvalue(r, row, 1), nullptr, 10);
        code.level = static_cast<std::int32_t>(std::strtol(PQgetvalue(r, row, 2), nullptr, 10));
        code.uses = std::strtoll(PQgetvalue(r, row, 3), nullptr, 10);
        code.used = std::strtoll(PQgetvalue(r, row, 4), nullptr, 10);
        // PQgetvalue gives an empty string for NULL, which would parse as 0 and turn "never
        // expires" into an expiry in 1970.
        if (PQgetisnull(r, row, 5) == 0) {
            code.expiresAt = std::strtoll(PQgetvalue(r, row, 5), nullptr, 10);
        }
        // PostgreSQL writes a boolean as t or f in text form.
        code.revoked = PQgetvalue(r, row, 6)[0] == 't';
        codes.push_back(std::move(code));
    }
    return codes;
}

bool PostgresCodeStore::Revoke(const std::string& code) {
    Result result = Run("UPDATE gift_codes SET revoked = TRUE WHERE code = $1", {code});
    // A code that was already revoked still matches, so revoking it again answers true.
    return std::atoi(PQcmdTuples(result.get())) == 1;
}

std::optional<Grant> PostgresCodeStore::Check(const std::string& code, std::int64_t now) {
    // No row means the code is not usable, whatever the reason. With expires_at 100, a now of 99
    // passes and 100 does not. Nothing is reserved, so a later Use can still fail.
    Result result =
        Run("SELECT gold, level FROM gift_codes WHERE code = $1 AND NOT revoked AND used < uses "
            "AND (expires_at IS NULL OR expires_at > $2)",
            {code, std::to_string(now)});
    if (PQntuples(result.get()) != 1) {
        return std::nullopt;
    }
    return Grant{std::strtoll(PQgetvalue(result.get(), 0, 0), nullptr, 10),
                 static_cast<std::int32_t>(std::strtol(PQgetvalue(result.get(), 0, 1), nullptr, 10))};
}

bool PostgresCodeStore::Use(const std::string& code, std::int64_t now) {
    // Under concurrent updates of one row PostgreSQL re-checks the condition on the newest version
    // before writing, so the count never passes the limit.
    Result result =
        Run("UPDATE gift_codes SET used = used + 1 WHERE code = $1 AND NOT revoked AND used < uses "
            "AND (expires_at IS NULL OR expires_at > $2)",
            {code, std::to_string(now)});
    // One changed row means a use was taken. With uses 1 and used 0, the first call sets used to 1
    // and the next matches no row.
    return std::atoi(PQcmdTuples(result.get())) == 1;
}

std::optional<bool> PostgresCodeStore::TakeToken(const std::string& client, double perMinute, double burst) {
    // One statement: the bucket is refilled for the time since its last taking (at the database's
    // clock, which every server shares) and a token taken only when one is there. Row locking makes
    // concurrent takings from any process queue up on the same row.
    const std::string perSecond = std::to_string(perMinute / 60.0);
    const std::string full = std::to_string(burst);
    Result result = Run(
        "INSERT INTO rate_buckets AS b (client, tokens, updated_at) "
        "VALUES ($1, $3::double precision - 1, extract(epoch FROM clock_timestamp())) "
        "ON CONFLICT (client) DO UPDATE SET "
        " tokens = LEAST($3::double precision, b.tokens + (EXCLUDED.updated_at - b.updated_at) * $2::double precision) - 1,"
        " updated_at = EXCLUDED.updated_at "
        "WHERE LEAST($3::double precision, b.tokens + (EXCLUDED.updated_at - b.updated_at) * $2::double precision) >= 1 "
        "RETURNING tokens",
        {client, perSecond, full});
    const bool taken = PQntuples(result.get()) == 1;
    if (m_Takings.fetch_add(1, std::memory_order_relaxed) % kForgetEvery == kForgetEvery - 1) {
        // A bucket untouched for as long as a full refill takes is full again: the same as no row.
        Run("DELETE FROM rate_buckets WHERE updated_at < extract(epoch FROM clock_timestamp()) - $1::double precision",
            {std::to_string(burst / (perMinute / 60.0))});
    }
    return taken;
}

}  // namespace server
