/*
 * Stores gift codes in one SQLite table and decides whether a code can still be redeemed. The
 * constructor opens the file, updates the schema and prepares the two statements that Check and
 * Use run again and again, while Add, List and Revoke prepare and finalize their own on each call.
 * Those five methods hold m_Mutex from start to end, because the connection, the kept statements
 * and the change count are shared. The conditions that make a code valid live in the SQL, and
 * database errors leave as CodeStoreError.
 */
#include "server/SqliteCodeStore.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace server {
namespace {

constexpr int kSchemaVersion = 1;

// Resets a statement and clears its bindings when the scope ends, whatever the way out.
struct StatementScope {
    sqlite3_stmt* statement;
    ~StatementScope() {
        // Without the reset, a Check that stopped on its row would keep a read transaction open,
        // and the next bind on the same statement would be refused as misuse.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the
// string need not outlive the call.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

SqliteCodeStore::SqliteCodeStore(const std::string& path) {
    // NOMUTEX drops SQLite's own lock on the connection, so a new method that touches m_Db must
    // take m_Mutex itself.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &m_Db, flags, nullptr) != SQLITE_OK) {
        // A failed open normally still yields a handle. It carries the message, which is copied
        // before the close, and it is null only when memory ran out.
        const std::string message = m_Db != nullptr ? sqlite3_errmsg(m_Db) : "out of memory";
        sqlite3_close(m_Db);
        m_Db = nullptr;
        throw CodeStoreError("cannot open " + path + ": " + message);
    }
    try {
        // Set first, so that the journal change and the migration already wait up to 5 seconds for
        // another process's lock.
        sqlite3_busy_timeout(m_Db, 5000);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        Migrate();
        // The expiry is exclusive: with expires_at 1000 a code passes at 999 and fails at 1000.
        // NULL means no expiry.
        m_Check = Prepare(
            "SELECT gold, level FROM gift_codes WHERE code = ?1 AND revoked = 0 AND used < uses "
            "AND (expires_at IS NULL OR expires_at > ?2)");
        // Repeats the conditions of m_Check inside the write, so test and count are one atomic
        // step: when two processes race for a code's last use, only one of them changes a row.
        m_Use = Prepare(
            "UPDATE gift_codes SET used = used + 1 WHERE code = ?1 AND revoked = 0 AND used < uses "
            "AND (expires_at IS NULL OR expires_at > ?2)");
    } catch (...) {
        // The destructor does not run when a constructor throws, so cleanup happens here.
        // Finalizing a null statement does nothing, which covers a failure at any step.
        sqlite3_finalize(m_Check);
        sqlite3_finalize(m_Use);
        sqlite3_close(m_Db);
        throw;
    }
}

SqliteCodeStore::~SqliteCodeStore() {
    sqlite3_finalize(m_Check);
    sqlite3_finalize(m_Use);
    sqlite3_close(m_Db);
}

void SqliteCodeStore::Fail(const std::string& what) {
    throw CodeStoreError(what + ": " + sqlite3_errmsg(m_Db));
}

void SqliteCodeStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_Db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        throw CodeStoreError(std::string("database statement failed: ") + message);
    }
}

sqlite3_stmt* SqliteCodeStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_Db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        Fail("cannot prepare statement");
    }
    return statement;
}

int SqliteCodeStore::Step(sqlite3_stmt* statement) {
    // The busy timeout covers most waits; a write that finds its snapshot stale is retried here.
    for (int attempt = 0;; ++attempt) {
        const int result = sqlite3_step(statement);
        // Allows 200 retries, about 0.4 seconds of sleep on top of the busy timeout; after that
        // the lock code goes back to the caller, which throws.
        if ((result != SQLITE_BUSY && result != SQLITE_LOCKED) || attempt >= 200) {
            return result;
        }
        // A reset keeps the bindings, so the next attempt runs with the same values.
        sqlite3_reset(statement);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void SqliteCodeStore::Migrate() {
    // Takes the write lock before reading the version. Of two processes starting on a new file,
    // the second waits and then reads 1 instead of also seeing 0.
    Exec("BEGIN IMMEDIATE");
    try {
        sqlite3_stmt* version = Prepare("PRAGMA user_version");
        int current = 0;
        if (sqlite3_step(version) == SQLITE_ROW) {
            current = sqlite3_column_int(version, 0);
        }
        sqlite3_finalize(version);
        if (current > kSchemaVersion) {
            throw CodeStoreError("the database was written by a newer server (schema " +
                                 std::to_string(current) + ")");
        }
        if (current < 1) {
            Exec(
                "CREATE TABLE IF NOT EXISTS gift_codes ("
                " code TEXT PRIMARY KEY NOT NULL,"
                " gold INTEGER NOT NULL DEFAULT 0,"
                " level INTEGER NOT NULL DEFAULT 0,"
                " uses INTEGER NOT NULL DEFAULT 1,"
                " used INTEGER NOT NULL DEFAULT 0,"
                " expires_at INTEGER,"
                " revoked INTEGER NOT NULL DEFAULT 0)");
        }
        Exec("PRAGMA user_version = 1");
        Exec("COMMIT");
    } catch (...) {
        // Bypasses Exec so that a failing rollback cannot replace the exception being passed on.
        sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

bool SqliteCodeStore::Add(const GiftCode& code) {
    std::lock_guard lock(m_Mutex);
    // An existing code, even a revoked one, is left untouched: the conflict clause changes no row
    // and Add answers false.
    sqlite3_stmt* statement = Prepare(
        "INSERT INTO gift_codes (code, gold, level, uses, used, expires_at, revoked) "
        "VALUES (?1, ?2, ?3, ?4, 0, ?5, 0) ON CONFLICT(code) DO NOTHING");
    BindText(statement, 1, code.code);
    sqlite3_bind_int64(statement, 2, code.gold);
    sqlite3_bind_int(statement, 3, code.level);
    sqlite3_bind_int64(statement, 4, code.uses);
    if (code.expiresAt) {
        sqlite3_bind_int64(statement, 5, *code.expiresAt);
    } else {
        sqlite3_bind_null(statement, 5);
    }
    const int result = Step(statement);
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE) {
        Fail("cannot add code");
    }
    return sqlite3_changes(m_Db) == 1;
}

std::vector<GiftCode> SqliteCodeStore::List() {
    std::lock_guard lock(m_Mutex);
    sqlite3_stmt* statement =
        Prepare("SELECT code, gold, level, uses, used, expires_at, revoked FROM gift_codes ORDER BY code");
    std::vector<GiftCode> codes;
    int result = SQLITE_ROW;
    while ((result = Step(statement)) == SQLITE_ROW) {
        GiftCode code;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        code.code.assign(text != nullptr ? text : "",
                         static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        code.gold = sqlite3_column_int64(statement, 1);
        code.level = sqlite3_column_int(statement, 2);
        code.uses = sqlite3_column_int64(statement, 3);
        code.used = sqlite3_column_int64(statement, 4);
        // A NULL column would read as 0, making a code without expiry look as if it ended in 1970.
        if (sqlite3_column_type(statement, 5) != SQLITE_NULL) {
            code.expiresAt = sqlite3_column_int64(statement, 5);
        }
        code.revoked = sqlite3_column_int(statement, 6) != 0;
        codes.push_back(std::move(code));
    }
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE) {
        Fail("cannot list codes");
    }
    return codes;
}

bool SqliteCodeStore::Revoke(const std::string& code) {
    std::lock_guard lock(m_Mutex);
    sqlite3_stmt* statement = Prepare("UPDATE gift_codes SET revoked = 1 WHERE code = ?1");
    BindText(statement, 1, code);
    const int result = Step(statement);
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE) {
        Fail("cannot revoke code");
    }
    // SQLite counts matched rows, so revoking a code twice answers true both times; false means
    // there is no such code.
    return sqlite3_changes(m_Db) == 1;
}

std::optional<Grant> SqliteCodeStore::Check(const std::string& code, std::int64_t now) {
    std::lock_guard lock(m_Mutex);
    StatementScope scope{m_Check};
    BindText(m_Check, 1, code);
    sqlite3_bind_int64(m_Check, 2, now);
    const int result = Step(m_Check);
    if (result == SQLITE_ROW) {
        // The columns are copied into the Grant before the scope's reset invalidates the row.
        return Grant{sqlite3_column_int64(m_Check, 0), sqlite3_column_int(m_Check, 1)};
    }
    if (result != SQLITE_DONE) {
        Fail("cannot check code");
    }
    return std::nullopt;
}

bool SqliteCodeStore::Use(const std::string& code, std::int64_t now) {
    std::lock_guard lock(m_Mutex);
    StatementScope scope{m_Use};
    BindText(m_Use, 1, code);
    sqlite3_bind_int64(m_Use, 2, now);
    if (Step(m_Use) != SQLITE_DONE) {
        Fail("cannot use code");
    }
    // Zero changed rows covers unknown, revoked, used-up and expired codes alike; the caller
    // cannot tell them apart.
    return sqlite3_changes(m_Db) == 1;
}

}  // namespace server
