/*
 * Drives the HTTP server over a real loopback connection, with its clock, rate limit and access
 * log supplied by the test. Start binds a port, runs the server on its own thread and connects a
 * client; Add writes codes straight into the store that the running server answers from. The tests
 * cover the exact answers of the endpoints, what reaches the access log and which requests count
 * against the rate limit.
 */
#include <gtest/gtest.h>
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

// A fixed clock lets the time endpoint be compared with an exact text.
constexpr std::int64_t kNow = 1'800'000'000;

// Members are destroyed in reverse order, so the server goes before the store it works on, and the
// store before the folder with its database.
class ApiServerTest : public ::testing::Test {
protected:
    void SetUp() override { store = server::OpenCodeStore(dir.Path().string(), ""); }
    void TearDown() override {
        if (api) {
            // Run occupies the thread until the server is stopped, so joining first would wait
            // forever.
            api->Stop();
            thread.join();
        }
    }

    // The default rate of 0 switches the limit off: the endpoint test sends many code requests
    // with a burst of 1 and none is refused.
    void Start(double perMinute = 0, double burst = 1) {
        server::ApiServerOptions options;
        options.port = 0;
        options.threads = 4;
        options.rateLimitPerMinute = perMinute;
        options.rateLimitBurst = burst;
        options.now = [] { return kNow; };
        options.accessLog = [this](const std::string& line) {
            // The callback runs on server threads while the test reads the lines, so both sides
            // take the mutex and Log returns a copy.
            std::lock_guard lock(logMutex);
            log.push_back(line);
        };
        const server::GeoTable geo = server::GeoTable::Parse(
            R"({"default": {"countryCode": "DE", "countryName": "Germany", "region": "Hesse"}})");
        api = std::make_unique<server::ApiServer>(*store, geo, options);
        // Port 0 asks for any free port. Binding happens here, before the thread starts, so the
        // number is known when the client is built.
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
    std::vector<std::string> Log() {
        std::lock_guard lock(logMutex);
        return log;
    }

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
    // The order matters. "A&B C" has a single use, so its check succeeds, the first use spends it,
    // the second is refused and the last check finds nothing. An unknown, absent or 65-character
    // code gets null with status 200, while 64 characters still work.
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
        // Cut to 80 characters so the 3000-character target does not flood the output.
        SCOPED_TRACE(c.target.substr(0, 80));
        const auto [status, body] = Get(c.target);
        EXPECT_EQ(status, c.status);
        // An empty expected body means the body is not compared.
        if (!c.body.empty()) {
            EXPECT_EQ(body, c.body);
        }
    }
}

TEST_F(ApiServerTest, AccessLogHasALinePerRequestWithoutTheCode) {
    Start();
    Add("SECRET42", 5, 0, 1);
    Get("/helper/check_giftcode?code=SECRET42");
    Get("/helper/use_giftcode?code=SECRET42");
    // Each line is written before its answer goes out.
    const auto lines = Log();
    ASSERT_EQ(lines.size(), 2u);
    // The path is logged without its query, which is where the code stands. The final 20 is the
    // body size: {"gold":5,"level":0} has 20 characters.
    EXPECT_EQ(lines[0], "127.0.0.1 GET /helper/check_giftcode 200 20");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("SECRET42"), std::string::npos) << line;
    }
}

TEST_F(ApiServerTest, ChecksAndUsesBeyondTheRateLimitAnswer429) {
    // Three requests pass at once and the next token takes a minute. Checks and uses draw on the
    // same allowance, and a wrong code costs as much as a right one.
    Start(/*perMinute=*/1, /*burst=*/3);
    Add("GOLD", 100, 0, 5);
    EXPECT_EQ(Get("/helper/check_giftcode?code=GOLD").first, 200);
    EXPECT_EQ(Get("/helper/use_giftcode?code=GOLD").first, 200);
    EXPECT_EQ(Get("/helper/check_giftcode?code=WRONG").first, 200);
    EXPECT_EQ(Get("/helper/check_giftcode?code=GOLD").first, 429);
    EXPECT_EQ(Get("/helper/use_giftcode?code=GOLD").first, 429);
    // The limit guards the codes only.
    EXPECT_EQ(Get("/helper/get_time_utc").first, 200);
    // Only the accepted use was counted; the one answered with 429 never reached the store.
    EXPECT_EQ(store->List().at(0).used, 1);
}

}  // namespace
