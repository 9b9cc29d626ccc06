/*
 * Turns the command line into either a running server or one operation on the code store. The
 * arguments are parsed in full before a store is opened, then the first positional word decides:
 * "codes" goes to the operators' commands, and anything else to serving, which accepts no
 * positional words. Both routes open their store through the same helper, so the storage options
 * mean the same in each. Bad arguments travel as a UsageError up to the entry point, which turns
 * them into exit code 2, while standard exceptions become 1. Expiry times are parsed and printed
 * here too, as UTC seconds.
 */
#include "server/ServerCli.h"

#include <arpa/inet.h>
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <thread>
#include <vector>

#include "platform/AssetPaths.h"
#include "platform/DataFolder.h"
#include "server/ApiServer.h"
#include "server/CodeStore.h"

namespace server {
namespace {

constexpr const char* kUsage =
    "usage: orlix-pour-server [--data-dir D | --database URL] [--listen ADDR] [--port N] [--threads N]\n"
    "                         [--rate-limit PER_MINUTE] [--rate-burst N] [--geo-table FILE]\n"
    "                         [--connection-timeout SECONDS] [--per-ip-connections N] [--max-connections N]\n"
    "                         [--trusted-proxy ADDR]\n"
    "       orlix-pour-server codes add CODE --gold N [--level L] [--uses K] [--expires YYYY-MM-DD]\n"
    "       orlix-pour-server codes list\n"
    "       orlix-pour-server codes revoke CODE\n"
    "  (the codes commands take the same --data-dir or --database)\n";

// One struct serves both routes, so an option is parsed and range-checked even where it has no
// effect: --gold is accepted while serving and then ignored.
struct Arguments {
    std::vector<std::string> positional;
    std::string dataDir;
    std::string database;
    std::string geoTable;
    ApiServerOptions server;
    // Optional so that a missing --gold can be told from --gold 0, which is allowed.
    std::optional<std::int64_t> gold;
    std::int64_t level = 0;
    std::int64_t uses = 1;
    std::optional<std::int64_t> expiresAt;
};

// Has no base class, so a handler for std::exception does not catch it; it needs its own.
struct UsageError {
    std::string message;
};

template <typename T>
T ParseNumber(std::string_view option, std::string_view text, T min, T max) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: for "80x" parsing stops at the x and the value is refused.
    // A number too large for T comes back as an error code, not as a wrapped value.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw UsageError{std::string(option) + ": bad value '" + std::string(text) + "'"};
    }
    return value;
}

Arguments Parse(int argc, const char* const* argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Only a double dash marks an option, so "-5" counts as a positional word, and a code that
        // begins with "--" cannot be given as one.
        if (!arg.starts_with("--")) {
            args.positional.emplace_back(arg);
            continue;
        }
        if (i + 1 >= argc) {
            throw UsageError{std::string(arg) + " needs a value"};
        }
        // The next word is taken as the value whatever it looks like: "--listen --port" sets the
        // address to "--port". A repeated option overwrites the earlier one.
        const std::string_view value = argv[++i];
        if (arg == "--data-dir") {
            args.dataDir = value;
        } else if (arg == "--database") {
            args.database = value;
        } else if (arg == "--listen") {
            args.server.listen = value;
        } else if (arg == "--port") {
            args.server.port = ParseNumber<int>(arg, value, 0, 65535);
        } else if (arg == "--threads") {
            args.server.threads = ParseNumber<int>(arg, value, 1, 1024);
        } else if (arg == "--rate-limit") {
            args.server.rateLimitPerMinute = ParseNumber<int>(arg, value, 0, 1'000'000'000);
        } else if (arg == "--rate-burst") {
            args.server.rateLimitBurst = ParseNumber<int>(arg, value, 1, 1'000'000'000);
        } else if (arg == "--connection-timeout") {
            args.server.connectionTimeout = ParseNumber<int>(arg, value, 1, 3600);
        } else if (arg == "--per-ip-connections") {
            args.server.perIpConnections = ParseNumber<int>(arg, value, 0, 1'000'000);
        } else if (arg == "--max-connections") {
            args.server.maxConnections = ParseNumber<int>(arg, value, 1, 1'000'000);
        } else if (arg == "--trusted-proxy") {
            in6_addr address{};
            const std::string text(value);
            // inet_pton needs a terminated string, hence the copy out of the view. It accepts
            // numeric IPv4 or IPv6 only, so a host name is refused here.
            if (inet_pton(AF_INET, text.c_str(), &address) != 1 && inet_pton(AF_INET6, text.c_str(), &address) != 1) {
                throw UsageError{"--trusted-proxy: expected a numeric address, got '" + text + "'"};
            }
            args.server.trustedProxy = text;
        } else if (arg == "--geo-table") {
            args.geoTable = value;
        } else if (arg == "--gold") {
            args.gold = ParseNumber<std::int64_t>(arg, value, 0, INT64_MAX);
        } else if (arg == "--level") {
            // Read as 64 bits but capped at INT32_MAX, which keeps the later narrowing to the
            // code's 32-bit level lossless.
            args.level = ParseNumber<std::int64_t>(arg, value, 0, INT32_MAX);
        } else if (arg == "--uses") {
            args.uses = ParseNumber<std::int64_t>(arg, value, 1, INT64_MAX);
        } else if (arg == "--expires") {
            args.expiresAt = ParseExpiry(value);
            if (!args.expiresAt) {
                throw UsageError{"--expires: expected YYYY-MM-DD or YYYY-MM-DDTHH:MM:SSZ, got '" +
                                 std::string(value) + "'"};
            }
        } else {
            throw UsageError{"unknown option " + std::string(arg)};
        }
    }
    if (!args.dataDir.empty() && !args.database.empty()) {
        throw UsageError{"give --data-dir or --database, not both"};
    }
    return args;
}

std::unique_ptr<CodeStore> Open(const Arguments& args) {
    std::string dataDir = args.dataDir;
    // The default folder applies only when neither storage option was given. Parse refuses both
    // together, so exactly one of the two strings passed on is filled.
    if (dataDir.empty() && args.database.empty()) {
        dataDir = (platform::DefaultDataDir() / "server").string();
    }
    return OpenCodeStore(dataDir, args.database);
}

int Codes(const Arguments& args, std::ostream& out, std::ostream& err) {
    const auto& p = args.positional;
    if (p.size() < 2) {
        throw UsageError{"codes needs add, list or revoke"};
    }
    const std::string& verb = p[1];
    if (verb == "list" && p.size() == 2) {
        out << "code\tgold\tlevel\tused/uses\texpires\tstate\n";
        // The store is a temporary here; List returns its vector by value, so the rows do not
        // depend on the store staying open.
        for (const GiftCode& code : Open(args)->List()) {
            out << code.code << '\t' << code.gold << '\t' << code.level << '\t' << code.used << '/'
                << code.uses << '\t' << (code.expiresAt ? FormatUtc(*code.expiresAt) : "never") << '\t'
                << (code.revoked ? "revoked" : "active") << '\n';
        }
        return 0;
    }
    if (verb == "add" && p.size() == 3) {
        if (!args.gold) {
            throw UsageError{"codes add needs --gold"};
        }
        if (p[2].empty() || p[2].size() > 64) {
            throw UsageError{"a code has 1 to 64 characters"};
        }
        GiftCode code;
        code.code = p[2];
        code.gold = *args.gold;
        code.level = static_cast<std::int32_t>(args.level);
        code.uses = args.uses;
        code.expiresAt = args.expiresAt;
        // False means the code is already stored; the existing row keeps its gold, uses and
        // expiry.
        if (!Open(args)->Add(code)) {
            err << "code " << code.code << " already exists\n";
            return 1;
        }
        out << "added " << code.code << '\n';
        return 0;
    }
    if (verb == "revoke" && p.size() == 3) {
        if (!Open(args)->Revoke(p[2])) {
            err << "no code " << p[2] << '\n';
            return 1;
        }
        out << "revoked " << p[2] << '\n';
        return 0;
    }
    // Reached by an unknown verb and also by a known one with the wrong number of words, such as
    // "codes add" without a code.
    throw UsageError{"bad codes command"};
}

int Serve(Arguments args, std::ostream& out, std::ostream& err) {
    if (!args.positional.empty()) {
        // Stops a mistyped subcommand, such as "code list", from starting a server.
        throw UsageError{"unexpected argument " + args.positional.front()};
    }
    const std::string geoPath =
        args.geoTable.empty() ? platform::AssetPath("config/server_geo.json").string() : args.geoTable;
    GeoTable geo = GeoTable::Load(geoPath);
    std::unique_ptr<CodeStore> store = Open(args);

    // SIGTERM and SIGINT are taken by one watching thread (sigwait), never by a handler, so that
    // stopping runs as ordinary code. They are blocked before the pool's threads exist, which inherit
    // the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &signals, &previous);

    ApiServer api(*store, std::move(geo), args.server);
    const int port = api.Bind();
    if (port < 0) {
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        err << "orlix-pour-server: cannot listen on " << args.server.listen << ':' << args.server.port << ": "
            << api.BindError() << '\n';
        return 1;
    }
    // Prints the port Bind reported, not the one asked for. The flush lets a parent process
    // reading through a pipe see it at once.
    out << port << std::endl;
    err << "orlix-pour-server listening on " << args.server.listen << ':' << port << '\n';

    // A signal that arrives before this thread waits is not lost: being blocked, it stays pending
    // until sigwait takes it.
    std::thread watcher([&api, signals] {
        int received = 0;
        sigwait(&signals, &received);
        api.Stop();
    });
    const bool ok = api.Run();
    // Wakes the watcher when serving ended for another reason; harmless when it already returned.
    pthread_kill(watcher.native_handle(), SIGTERM);
    // The watcher holds a reference to api, so it must end before api is destroyed. The old mask
    // comes back only after that, which keeps further signals blocked during the stop.
    watcher.join();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    err << "orlix-pour-server stopped\n";
    return ok ? 0 : 1;
}

}  // namespace

std::optional<std::int64_t> ParseExpiry(std::string_view text) {
    // Reads exactly `length` characters at `at`; "2x" fails because parsing ends early.
    auto number = [&](std::size_t at, std::size_t length, int& value) {
        if (at + length > text.size()) {
            return false;
        }
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + length, value);
        return error == std::errc() && end == text.data() + at + length;
    };
    int year = 0;
    int month = 0;
    int day = 0;
    // The size test comes first so that indexes 4 and 7 exist.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || !number(0, 4, year) || !number(5, 2, month) ||
        !number(8, 2, day)) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Must precede the conversion to days, which would silently turn 2027-02-30 into 2 March.
    if (!date.ok()) {
        return std::nullopt;
    }
    const std::int64_t midnight =
        std::chrono::sys_seconds(std::chrono::sys_days(date)).time_since_epoch().count();
    if (text.size() == 10) {
        // The stored instant is the first second after the day: 2027-01-31 gives 1801440000, which
        // codes list shows as 2027-02-01T00:00:00Z. The PostgreSQL store accepts a code while its
        // expiry is greater than now, so the whole 31st still works.
        return midnight + 86'400;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Exactly 20 characters ending in Z: fractions and offsets such as +02:00 are refused, and so
    // is a leap second written as 60.
    if (text.size() != 20 || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != 'Z' ||
        !number(11, 2, hour) || !number(14, 2, minute) || !number(17, 2, second) || hour > 23 ||
        minute > 59 || second > 59) {
        return std::nullopt;
    }
    // For 12:30:05 this adds 43200 + 1800 + 5 = 45005 seconds to midnight.
    return midnight + hour * 3600 + minute * 60 + second;
}

std::string FormatUtc(std::int64_t seconds) {
    const std::chrono::sys_seconds instant{std::chrono::seconds(seconds)};
    // floor rounds towards the past, so the time of day is never negative: -1 falls on day -1 and
    // prints as 1969-12-31T23:59:59Z.
    const auto days = std::chrono::floor<std::chrono::days>(instant);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss time{instant - days};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()));
    return text;
}

int RunServerCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    try {
        Arguments args = Parse(argc, argv);
        // Options are already separated out, so they may stand before "codes" as well as after it.
        if (!args.positional.empty() && args.positional.front() == "codes") {
            return Codes(args, out, err);
        }
        return Serve(std::move(args), out, err);
    } catch (const UsageError& usage) {
        err << "orlix-pour-server: " << usage.message << '\n' << kUsage;
        return 2;
    } catch (const std::exception& error) {
        err << "orlix-pour-server: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace server
