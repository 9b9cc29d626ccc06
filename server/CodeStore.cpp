/*
 * Chooses the gift-code backend: a database address selects PostgreSQL and takes precedence over
 * the folder, and without one the codes live in SQLite. An address of another kind is refused
 * instead of falling back to SQLite.
 */
#include "server/CodeStore.h"

#include <filesystem>

#include "server/PostgresCodeStore.h"
#include "server/SqliteCodeStore.h"

namespace server {

std::unique_ptr<CodeStore> OpenCodeStore(const std::string& dataDir, const std::string& databaseUrl) {
    if (!databaseUrl.empty()) {
        if (databaseUrl.starts_with("postgresql://") || databaseUrl.starts_with("postgres://")) {
            return std::make_unique<PostgresCodeStore>(databaseUrl);
        }
        throw CodeStoreError("unsupported database address (expected postgresql://...)");
    }
    if (dataDir.empty()) {
        throw CodeStoreError("no data folder given");
    }
    std::error_code error;
    // This overload reports through error instead of throwing, so a failure can become a
    // CodeStoreError. A folder that already exists is no error.
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        throw CodeStoreError("cannot create data folder " + dataDir + ": " + error.message());
    }
    return std::make_unique<SqliteCodeStore>((std::filesystem::path(dataDir) / "codes.db").string());
}

}  // namespace server
