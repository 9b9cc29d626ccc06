/*
 * Tests the server's command line, its expiry parsing, country lookup and rate limiter, and the
 * real server binary. The command tests call RunServerCli inside the test process through a helper
 * that captures the exit code and both output streams. The last two tests spawn the binary on a
 * free port, one to send it requests and stop it, the other to make a second server collide with
 * it. Exit code 0 means success, 1 an operation that failed and 2 bad arguments.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "server/GeoTable.h"
#include "server/RateLimiter.h"
#include "server/ServerCli.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/TempDir.h"

namespace {

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

// Takes its arguments by value because it puts the program name in front, where argv[0] belongs.
CliRun Cli(std::vector<std::string> args) {
    args.insert(args.begin(), "orlix-pour-server");
    // Filled only after the insertion above, which may move the strings; the pointers stay valid
    // while args is left unchanged.
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    const int code = server::RunServerCli(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

TEST(ServerExpiry, ReadsDatesAndInstantsInUtc) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    };
    // A bare date lasts through its day, so 2027-01-31 ends at 1'801'440'000, which is 43'200
    // seconds after that day's noon in the next row. By the same rule 1969-12-31 gives 0, a valid
    // result that must stay distinct from nullopt. The refused rows hold an impossible day, a
    // month of one digit, hour 24, a missing Z and a word.
    const Case cases[] = {
        {"2027-01-31", 1'801'440'000},  // through the whole day: the next midnight
        {"2027-01-31T12:00:00Z", 1'801'396'800},
        {"1969-12-31", 0},
        {"2027-02-30", std::nullopt},
        {"2027-1-31", std::nullopt},
        {"2027-01-31T24:00:00Z", std::nullopt},
        {"2027-01-31T12:00:00", std::nullopt},
        {"tomorrow", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(server::ParseExpiry(c.text), c.seconds) << c.text;
    }
    EXPECT_EQ(server::FormatUtc(1'801'396'800), "2027-01-31T12:00:00Z");
}

TEST(ServerCodesCommand, AddListRevokeWorkOnTheDataFolder) {
    testing_support::TempDir dir;
    const std::string d = dir.Path().string();
    EXPECT_EQ(Cli({"codes", "add", "SPRING", "--gold", "500", "--level", "12", "--uses", "3", "--expires",
                   "2030-05-01", "--data-dir", d})
                  .code,
              0);
    // Adding an existing code is a failed operation, exit 1, not a usage error; the listing below
    // still shows the gold of 500.
    EXPECT_EQ(Cli({"codes", "add", "SPRING", "--gold", "1", "--data-dir", d}).code, 1);
    EXPECT_EQ(Cli({"codes", "revoke", "SPRING", "--data-dir", d}).code, 0);
    EXPECT_EQ(Cli({"codes", "revoke", "NONE", "--data-dir", d}).code, 1);
    const CliRun list = Cli({"codes", "list", "--data-dir", d});
    EXPECT_EQ(list.code, 0);
    // Tab-separated: code, gold, level, used/uses, expiry and state. The expiry given as
    // 2030-05-01 is listed as the following midnight, since the whole day counts.
    EXPECT_NE(list.out.find("SPRING\t500\t12\t0/3\t2030-05-02T00:00:00Z\trevoked"), std::string::npos)
        << list.out;
}

TEST(ServerCodesCommand, BadArgumentsPrintUsageAndExit2) {
    testing_support::TempDir dir;
    const std::string d = dir.Path().string();
    // One fault per row: gold missing, gold negative, an unreadable date, a code of 65 characters,
    // an unknown subcommand, a port above 65535, a folder and a database together, an unknown
    // option, and a proxy given by host name.
    const std::vector<std::vector<std::string>> cases = {
        {"codes", "add", "X", "--data-dir", d},
        {"codes", "add", "X", "--gold", "-5", "--data-dir", d},
        {"codes", "add", "X", "--gold", "5", "--expires", "soon", "--data-dir", d},
        {"codes", "add", std::string(65, 'x'), "--gold", "5", "--data-dir", d},
        {"codes", "frobnicate"},
        {"--port", "70000"},
        {"--data-dir", d, "--database", "postgresql:///x"},
        {"--colour", "red"},
        {"--trusted-proxy", "balancer.local"},
    };
    for (const auto& args : cases) {
        const CliRun run = Cli(args);
        EXPECT_EQ(run.code, 2) << args.front() << " " << args.back();
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
}

TEST(ServerGeoTable, LongestPrefixWinsAndLoopbackGetsTheDefault) {
    const server::GeoTable table = server::GeoTable::Parse(R"({
        "default": {"countryCode": "US"},
        "prefixes": [{"prefix": "81.", "countryCode": "GB"}, {"prefix": "81.2.", "countryCode": "FR"}]})");
    EXPECT_EQ(table.Lookup("127.0.0.1").countryCode, "US");
    EXPECT_EQ(table.Lookup("::1").countryCode, "US");
    EXPECT_EQ(table.Lookup("81.2.69.1").countryCode, "FR");
    EXPECT_EQ(table.Lookup("81.9.0.1").countryCode, "GB");
    // The default is for loopback addresses: another address outside the listed prefixes does not
    // get "US".
    EXPECT_EQ(table.Lookup("10.0.0.1").countryCode, "");
    EXPECT_THROW(server::GeoTable::Parse(R"({"prefixes": [{"prefix": ""}]})"), std::runtime_error);
    EXPECT_THROW(server::GeoTable::Parse("[1, 2]"), std::runtime_error);
}

TEST(ServerRateLimiter, RefillsAtItsRatePerClient) {
    // 60 a minute is one token a second, and a new client starts with the full burst of 2.
    server::RateLimiter limiter(/*perMinute=*/60, /*burst=*/2);
    // The tests pass the time in, so the refill is checked without sleeping.
    const auto t0 = server::RateLimiter::Clock::time_point{};
    EXPECT_TRUE(limiter.Allow("a", t0));
    EXPECT_TRUE(limiter.Allow("a", t0));
    EXPECT_FALSE(limiter.Allow("a", t0));
    EXPECT_TRUE(limiter.Allow("b", t0)) << "each client has its own bucket";
    // After 900 ms only 0.9 of a token is back, less than the whole one a request needs; by 1900
    // ms there is enough.
    EXPECT_FALSE(limiter.Allow("a", t0 + std::chrono::milliseconds(900)));
    EXPECT_TRUE(limiter.Allow("a", t0 + std::chrono::milliseconds(1900)));
}

TEST(ServerProcessRun, ServesOnAFreePortAndStopsCleanlyOnSigterm) {
    testing_support::TempDir dir;
    // Added before the server starts, so the separate process has to find the code in the shared
    // folder.
    ASSERT_EQ(Cli({"codes", "add", "ONCE", "--gold", "5", "--data-dir", dir.Path().string()}).code, 0);
    testing_support::ServerProcess process;
    ASSERT_TRUE(process.Start({"--data-dir", dir.Path().string()}));
    httplib::Client client("127.0.0.1", process.Port());
    auto answer = client.Get("/helper/use_giftcode?code=ONCE");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, R"({"used":true})");
    // Terminate answers -1 for a process killed by the signal, so 0 shows that the server handled
    // SIGTERM and exited by itself.
    EXPECT_EQ(process.Terminate(), 0);
    EXPECT_FALSE(client.Get("/helper/get_time_utc")) << "the port is closed after the stop";
}

TEST(ServerProcessRun, APortInUseIsAnErrorNamingTheAddress) {
    testing_support::TempDir dir;
    testing_support::ServerProcess first;
    ASSERT_TRUE(first.Start({"--data-dir", dir.Path().string()}));
    const std::string port = std::to_string(first.Port());
    // A folder of its own leaves the port as the only thing the two servers compete for.
    testing_support::TempDir other;
    // This second server runs inside the test process, so it must give up and return instead of
    // waiting for the port.
    const CliRun second = Cli({"--port", port, "--data-dir", other.Path().string()});
    EXPECT_EQ(second.code, 1);
    EXPECT_NE(second.err.find("cannot listen on 127.0.0.1:" + port), std::string::npos) << second.err;
    // The failed rival must not have disturbed the server that holds the port.
    EXPECT_EQ(first.Terminate(), 0);
}

}  // namespace
