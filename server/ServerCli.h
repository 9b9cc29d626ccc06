// The server's command line: serving, and the operators' `codes` subcommands, which work on the
// database directly (there is no admin endpoint on the network).
//
//   orlix-pour-server [--data-dir D | --database URL] [--listen ADDR] [--port N] [--threads N]
//                     [--rate-limit PER_MINUTE] [--rate-burst N] [--geo-table FILE]
//   orlix-pour-server codes add CODE --gold N [--level L] [--uses K] [--expires DATE]
//   orlix-pour-server codes list
//   orlix-pour-server codes revoke CODE
//
// Exit codes: 0 done, 1 failed (database, socket), 2 bad arguments (usage on stderr).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// Runs the command line; `out` gets results (the chosen port first when serving), `err` messages.
int RunServerCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The end of an expiry given as "YYYY-MM-DD" (the code works through that whole day, UTC) or
// "YYYY-MM-DDTHH:MM:SSZ" (works until that instant), in seconds since 1970; nullopt when malformed.
std::optional<std::int64_t> ParseExpiry(std::string_view text);

// "2027-01-31T00:00:00Z" for a time in seconds since 1970.
std::string FormatUtc(std::int64_t seconds);

}  // namespace server
