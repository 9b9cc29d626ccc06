// The gift codes' storage: one small interface over the database that keeps them (SQLite or
// PostgreSQL), so that the API server and the operators' `codes` commands never see SQL.
//
// A code grants gold and/or a level jump; it may be used `uses` times before `expiresAt` (seconds
// since 1970 UTC, exclusive), unless revoked. Every value reaches the database as a bound parameter.
// Implementations are safe to call from several threads at once; a failing database throws
// CodeStoreError, which callers turn into an error answer or message.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

struct GiftCode {
    std::string code;
    std::int64_t gold = 0;
    std::int32_t level = 0;
    std::int64_t uses = 1;
    std::int64_t used = 0;
    std::optional<std::int64_t> expiresAt;  // none: never expires
    bool revoked = false;
};

// What a valid code grants.
struct Grant {
    std::int64_t gold = 0;
    std::int32_t level = 0;
};

class CodeStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CodeStore {
public:
    virtual ~CodeStore() = default;

    // Adds a new code; false when a code of that name already exists.
    virtual bool Add(const GiftCode& code) = 0;
    // Every code, ordered by name.
    virtual std::vector<GiftCode> List() = 0;
    // Marks the code revoked; false when there is no such code.
    virtual bool Revoke(const std::string& code) = 0;
    // What the code grants when it exists, is not revoked, has not expired at `now` and has a use left.
    virtual std::optional<Grant> Check(const std::string& code, std::int64_t now) = 0;
    // Consumes one use in a single statement, so concurrent uses never pass the limit; false when the
    // code could not be used (unknown, revoked, expired or used up).
    virtual bool Use(const std::string& code, std::int64_t now) = 0;
    // Takes one token from `client`'s bucket (`burst` at most, refilled at `perMinute`), kept in the
    // database so that every server process on it shares one limit: true when a token was there.
    // None when this store keeps no limit, and each process keeps its own.
    virtual std::optional<bool> TakeToken(const std::string& /*client*/, double /*perMinute*/, double /*burst*/) {
        return std::nullopt;
    }
};

// Opens the store named by `databaseUrl` ("postgresql://..." or "postgres://...") or, when that is
// empty, the SQLite file "codes.db" in `dataDir`, creating or migrating the schema.
std::unique_ptr<CodeStore> OpenCodeStore(const std::string& dataDir, const std::string& databaseUrl);

}  // namespace server
