/*
 * Runs the API server on a free loopback port, in a thread of its own, and checks its answers,
 * access log and limits over real sockets. The fixture opens a code store in a temporary
 * directory; Start builds and binds the server, launches its thread and creates the HTTP client,
 * so it has to come before any request. Codes are added directly to the store the server reads.
 * Log lines arrive from the server's side and are read by the test, so both go through one mutex.
 * Well-formed requests use the HTTP client, while broken, unfinished or differently addressed ones
 * use a raw socket.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/ApiServer.h"
#include "server/CodeStore.h"
#include "tests/support/TempDir.h"

namespace {

// The server's clock is pinned to this second, so the time endpoint has one exact answer to
// compare with.
constexpr std::int64_t kNow = 1'800'000'000;

// A client on a raw socket, for what an HTTP client library will not send: a request in pieces, a
// forged header, one from another loopback address.
class RawClient {
public:
    // Binding to a chosen loopback address before connecting makes the server see that address as
    // the client's. The local port stays zero, so the system picks a free one. A failure does not
    // throw: it leaves m_Connected false, and Send then returns false.
    RawClient(int port, const char* from = "127.0.0.1") {
        m_Fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
        m_Connected = m_Fd >= 0 && bind(m_Fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                      connect(m_Fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0;
        // Limits each recv to five seconds, so a server that never answers cannot hang ReadAll.
        const timeval wait{5, 0};
        setsockopt(m_Fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~RawClient() {
        if (m_Fd >= 0) {
            close(m_Fd);
        }
    }
    // A copy would close the same descriptor a second time.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Send(const std::string& text) {
        // MSG_NOSIGNAL turns a write to a connection the server has closed into an error return;
        // without it SIGPIPE could end the whole test program. A partial write counts as a
        // failure.
        return m_Connected && ::send(m_Fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    // Everything the server sends until it closes the connection or goes quiet for 5 s.
    std::string ReadAll() {
        std::string all;
        char buffer[4096];
        ssize_t got = 0;
        // Zero means the server closed the connection, and a negative result means a timeout or an
        // error; both end the loop with what has arrived so far.
        while ((got = recv(m_Fd, buffer, sizeof buffer, 0)) > 0) {
            all.append(buffer, static_cast<std::size_t>(got));
        }
        return all;
    }

private:
    int m_Fd = -1;
    bool m_Connected = false;
};

class ApiServerTest : public ::testing::Test {
protected:
    void SetUp() override { store = server::OpenCodeStore(dir.Path().string(), ""); }
    // Stop makes Run return, which lets the join finish; destroying a thread that is still
    // joinable would terminate the program. Tests that have already stopped the server reset api,
    // so this is skipped for them.
    void TearDown() override {
        if (api) {
            api->Stop();
            thread.join();
        }
    }

    // With the default perMinute of 0 the codes are not rate limited. The port, limits, clock and
    // log sink in options are overwritten here, so a caller's own values for them have no effect.
    void Start(double perMinute = 0, double burst = 1, server::ApiServerOptions options = {}) {
        // Port 0 lets the system choose a free port; the real number comes back from Bind.
        options.port = 0;
        // Uses four threads unless the caller chose a number other than the default.
        options.threads = options.threads == server::ApiServerOptions().threads ? 4 : options.threads;
        options.rateLimitPerMinute = perMinute;
        options.rateLimitBurst = burst;
        options.now = [] { return kNow; };
        // Called from the server's side while the test may be reading the log, hence the lock.
        options.accessLog = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            log.push_back(line);
        };
        // Loopback clients match no prefix and get the default entry, which is why the tests
        // expect Hesse for 127.0.0.1.
        const server::GeoTable geo = server::GeoTable::Parse(
            R"({"default": {"countryCode": "DE", "countryName": "Germany", "region": "Hesse"},
                "prefixes": [{"prefix": "81.2.", "countryCode": "GB"}]})");
        api = std::make_unique<server::ApiServer>(*store, geo, options);
        // Binding comes before the thread starts, so the port is known and checked before any
        // client is created.
        port = api->Bind();
        ASSERT_GT(port, 0);
        thread = std::thread([this] { api->Run(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
    }
    void Add(const std::string& code, std::int64_t gold, std::int32_t level, std::int64_t uses = 1) {
        server::GiftCode record;
        record.code = code;
        record.gold = gold;
        record.level = level;
        record.uses = uses;
        ASSERT_TRUE(store->Add(record));
    }
    // Status and body of a GET; -1 when no answer arrived.
    std::pair<int, std::string> Get(const std::string& target) {
        auto result = client->Get(target.c_str());
        return result ? std::pair{result->status, result->body} : std::pair{-1, std::string()};
    }
    // Returns a copy, so callers can loop over the lines without holding the lock.
    std::vector<std::string> Log() {
        std::lock_guard lock(logMutex);
        return log;
    }

    // Members are destroyed in reverse order: the server goes before the store it was built on,
    // and the directory goes last.
    testing_support::TempDir dir;
    std::unique_ptr<server::CodeStore> store;
    std::unique_ptr<server::ApiServer> api;
    std::unique_ptr<httplib::Client> client;
    std::thread thread;
    int port = 0;
    std::mutex logMutex;
    std::vector<std::string> log;
};

TEST_F(ApiServerTest, EndpointsAnswerTheirRecords) {
    Start();
    Add("A&B C", 500, 3, 1);
    Add("GOLD", 100, 0, 5);
    const std::string longCode(65, 'x');
    Add(std::string(64, 'y'), 1, 0, 1);

    struct Case {
        std::string target;
        int status;
        std::string body;
    };
    // The rows run in order and share the store. The single use of "A&B C" is spent by the first
    // use request, so the second answers false and the later check answers null, as for an unknown
    // code. A code of 64 characters is still found.
    const Case cases[] = {
        {"/helper/get_time_utc", 200, "1800000000"},
        {"/helper/check_giftcode?code=A%26B%20C", 200, R"({"gold":500,"level":3})"},
        {"/helper/check_giftcode?code=GOLD", 200, R"({"gold":100,"level":0})"},
        {"/helper/check_giftcode?code=UNKNOWN", 200, "null"},
        {"/helper/check_giftcode", 200, "null"},
        {"/helper/check_giftcode?code=" + longCode, 200, "null"},
        {"/helper/check_giftcode?code=" + std::string(64, 'y'), 200, R"({"gold":1,"level":0})"},
        {"/helper/use_giftcode?code=A%26B%20C", 200, R"({"used":true})"},
        {"/helper/use_giftcode?code=A%26B%20C", 200, R"({"used":false})"},
        {"/helper/check_giftcode?code=A%26B%20C", 200, "null"},
        {"/json/", 200,
         R"({"countryCode":"DE","countryName":"Germany","ipAddress":"127.0.0.1","region":"Hesse"})"},
        {"/helper/nothing", 404, ""},
        {"/helper/check_giftcode?code=" + std::string(3000, 'z'), 414, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.substr(0, 80));
        const auto [status, body] = Get(c.target);
        EXPECT_EQ(status, c.status);
        // An empty expected body means that only the status matters, as in the 404 and 414 rows.
        if (!c.body.empty()) {
            EXPECT_EQ(body, c.body);
        }
    }
}

TEST_F(ApiServerTest, AccessLogNamesTheRouteNeverTheRequestsOwnText) {
    Start();
    Add("SECRET42", 5, 0, 1);
    struct Case {
        std::string target;
        std::string line;
    };
    // The last number in a line is the length of the body: {"gold":5,"level":0} has 20 characters
    // and {"used":true} has 13. Requests that reach no route are logged under a fixed word in
    // place of their path.
    const Case cases[] = {
        {"/helper/check_giftcode?code=SECRET42", "127.0.0.1 GET /helper/check_giftcode 200 20"},
        {"/helper/use_giftcode?code=SECRET42", "127.0.0.1 GET /helper/use_giftcode 200 13"},
        // A code sent in the path, and a newline that would start a forged line.
        {"/helper/SECRET42", "127.0.0.1 GET unmatched 404 0"},
        {"/x%0a10.9.9.9%20GET%20/helper/use_giftcode%20200%2013", "127.0.0.1 GET unmatched 404 0"},
        {"/helper/check_giftcode?code=" + std::string(3000, 'z'), "127.0.0.1 GET too-long 414 0"},
    };
    for (const Case& c : cases) {
        Get(c.target);
    }
    // Each line is written before its answer goes out.
    const auto lines = Log();
    // An equal count shows that the encoded newline did not produce an extra line, and it keeps
    // the index into cases valid.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], cases[i].line) << cases[i].target.substr(0, 60);
        EXPECT_EQ(lines[i].find("SECRET42"), std::string::npos) << lines[i];
    }
}

TEST_F(ApiServerTest, RequestsTheLibraryRefusesLeaveTheClientAddressInTheLog) {
    Start();
    {
        RawClient garbage(port);
        ASSERT_TRUE(garbage.Send("\x01\x02 nonsense\r\n\r\n"));
        EXPECT_NE(garbage.ReadAll().find(" 400 "), std::string::npos);
    }
    {
        RawClient huge(port);
        ASSERT_TRUE(huge.Send("GET /" + std::string(40000, 'n') + " HTTP/1.1\r\n\r\n"));
        EXPECT_NE(huge.ReadAll().find(" 414 "), std::string::npos);
    }
    {
        RawClient gone(port);
        // The blank line that ends the headers is missing, so the request never completes. Leaving
        // the scope closes the socket.
        ASSERT_TRUE(gone.Send("GET /helper/get_time_utc HTTP/1.1\r\nHost: nonsense\r\n"));
        // Gives the server time to read the partial request before the connection goes away.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // then gives up
    }
    // Closes are logged after the answers, by the connections' own threads.
    for (int wait = 0; wait < 100 && Log().size() < 3; ++wait) {
        // Polls for at most 100 times 30 ms, about three seconds, and stops as soon as the three
        // lines are there.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    const auto lines = Log();
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    for (const std::string& line : lines) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. A dash stands where the method would be.
        EXPECT_EQ(line.rfind("127.0.0.1 - ", 0), 0u) << line;
        EXPECT_EQ(line.find("nonsense"), std::string::npos) << line;
    }
}

TEST_F(ApiServerTest, ForwardedForNamesTheClientOnlyFromTheTrustedBalancer) {
    struct Case {
        const char* trusted;
        const char* forwarded;
        const char* address;
    };
    const Case cases[] = {
        {"127.0.0.1", "203.0.113.7, 81.2.69.1", "81.2.69.1"},  // the balancer appends the last entry
        {"127.0.0.1", "not-an-address\r", "127.0.0.1"},
        {"", "81.2.69.1", "127.0.0.1"},  // no balancer: a client cannot name itself
        {"127.0.0.9", "81.2.69.1", "127.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forwarded);
        // The options are given at construction, so each case needs a new server. The old thread
        // must be joined first, because assigning over a joinable std::thread terminates the
        // program.
        if (api) {
            api->Stop();
            thread.join();
            api.reset();
        }
        server::ApiServerOptions options;
        options.trustedProxy = c.trusted;
        Start(0, 1, options);
        httplib::Headers headers = {{"X-Forwarded-For", c.forwarded}};
        auto answer = client->Get("/json/", headers);
        ASSERT_TRUE(answer);
        EXPECT_NE(answer->body.find(std::string("\"ipAddress\":\"") + c.address + "\""), std::string::npos)
            << answer->body;
        // The log keeps the lines of earlier cases, so only the newest one is looked at.
        EXPECT_EQ(Log().back().rfind(std::string(c.address) + " GET /json/ 200", 0), 0u) << Log().back();
    }
}

TEST_F(ApiServerTest, SlowClientsHoldNoThreadAndDoNotDelayStopping) {
    server::ApiServerOptions options;
    options.threads = 2;
    options.perIpConnections = 0;
    Start(0, 1, options);
    // Many more half-sent requests than threads, each still sending.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<RawClient>(port, "127.0.0.2"));
        ASSERT_TRUE(slow.back()->Send("GET /helper/get_time_utc HTTP/1.1\r\nHost: x\r\n"));
    }
    for (auto& s : slow) {
        ASSERT_TRUE(s->Send("X-Slow: 1\r\n"));
    }
    // If each unfinished request occupied a thread, both threads would be taken and this request
    // would time out, which Get reports as -1.
    client->set_read_timeout(3, 0);
    EXPECT_EQ(Get("/helper/get_time_utc"), std::pair(200, std::string("1800000000")));
    // Stop closes the half-sent requests instead of waiting for them.
    api->Stop();
    thread.join();
    // With api empty, TearDown does not stop the server or join the thread again.
    api.reset();
    EXPECT_EQ(slow.front()->ReadAll(), "");
}

TEST_F(ApiServerTest, OneAddressHoldsAtMostItsShareOfConnections) {
    server::ApiServerOptions options;
    options.perIpConnections = 3;
    Start(0, 1, options);
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawClient>(port, "127.0.0.2"));
        // An unfinished request line keeps the connection open, so it goes on counting towards the
        // three allowed.
        ASSERT_TRUE(held.back()->Send("GET /"));
    }
    RawClient extra(port, "127.0.0.2");
    // The result is not asserted, because the server may already have closed the connection when
    // the text is sent.
    extra.Send("GET /helper/get_time_utc HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(extra.ReadAll(), "") << "the fourth connection from one address is closed unanswered";
    RawClient other(port, "127.0.0.3");
    // Connection: close makes the server hang up after its answer, so ReadAll returns without
    // waiting for the timeout.
    ASSERT_TRUE(other.Send("GET /helper/get_time_utc HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    EXPECT_NE(other.ReadAll().find("1800000000"), std::string::npos);
}

TEST_F(ApiServerTest, ChecksAndUsesBeyondTheRateLimitAnswer429) {
    // Three requests pass at once and the allowance refills by one a minute, so the fourth is
    // refused. Checks and uses draw on the same allowance, and a wrong code costs as much as a
    // right one.
    Start(/*perMinute=*/1, /*burst=*/3);
    Add("GOLD", 100, 0, 5);
    EXPECT_EQ(Get("/helper/check_giftcode?code=GOLD").first, 200);
    EXPECT_EQ(Get("/helper/use_giftcode?code=GOLD").first, 200);
    EXPECT_EQ(Get("/helper/check_giftcode?code=WRONG").first, 200);
    EXPECT_EQ(Get("/helper/check_giftcode?code=GOLD").first, 429);
    EXPECT_EQ(Get("/helper/use_giftcode?code=GOLD").first, 429);
    // The limit guards the codes only.
    EXPECT_EQ(Get("/helper/get_time_utc").first, 200);
    // The use answered with 429 must not have spent anything: one of the five uses is gone, not
    // two.
    EXPECT_EQ(store->List().at(0).used, 1);
}

}  // namespace
