/*
 * Runs the curl client against a local HTTP server to check answers, failures, the size cap,
 * escaping and cancellation. Transfers run in the background, and an answer waits in the
 * MainThreadQueue until the test thread drains it, which is when the callback runs; without
 * draining, no answer would be seen. The fixture gives each test its own server and queue. Clients
 * are locals of the test bodies, so they are destroyed before the queue they refer to.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/HttpClient.h"
#include "platform/MainThreadQueue.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using platform::HttpResponse;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Routes().Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("1700000000", "text/plain");
        });
        server.Routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<html>not here</html>", "text/html");
        });
        // The size comes from the path, so tests can ask for a body exactly at the cap or one byte
        // over it.
        server.Routes().Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        server.Routes().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            res.set_content("late", "text/plain");
        });
        // Reporting the number of parameters exposes an unescaped ampersand, which would split one
        // value into two.
        server.Routes().Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("code") + "|" + std::to_string(req.params.size()),
                            "text/plain");
        });
        ASSERT_TRUE(server.Start());
    }

    // Drains the queue like the frame loop until the answer arrives (or a generous deadline passes).
    std::optional<HttpResponse> Fetch(platform::IHttpClient& client, const std::string& url) {
        std::optional<HttpResponse> answer;
        client.Get(url, [&](const HttpResponse& response) { answer = response; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            queue.Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Empty if the deadline passed first, which callers must check before using the answer.
        return answer;
    }

    testing_support::LocalHttpServer server;
    platform::MainThreadQueue queue;
};

TEST_F(HttpClientTest, AnswerArrivesOnTheDrainingThreadWithItsBody) {
    platform::CurlHttpClient client(queue);
    // The callback records its thread and is compared with this one, to prove that it runs inside
    // Drain and not on a transfer thread.
    const auto mainId = std::this_thread::get_id();
    std::optional<std::thread::id> calledOn;
    std::optional<HttpResponse> answer;
    client.Get(server.Url("/text"), [&](const HttpResponse& response) {
        calledOn = std::this_thread::get_id();
        answer = response;
    });
    for (int i = 0; i < 5000 && !answer; ++i) {
        queue.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(*calledOn, mainId);
    EXPECT_TRUE(answer->isOk);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "1700000000");
    EXPECT_TRUE(answer->error.empty());
}

TEST_F(HttpClientTest, FailuresCarryAReason) {
    platform::HttpLimits limits;
    // Well below the 800 ms that /slow takes, so that request times out before a status arrives.
    limits.totalTimeoutMs = 300;
    platform::CurlHttpClient client(queue, limits);
    // A port that was free a moment ago: nothing listens there now.
    testing_support::LocalHttpServer closed;
    ASSERT_TRUE(closed.Start());
    const std::string unreachable = closed.Url("/text");
    closed.Stop();

    struct Case {
        std::string url;
        long status;
    };
    // The expected status shows how far each request got. The server did answer with 404 and 200,
    // and the 200 fails only because its body is one byte over the cap of 65536; 0 means that no
    // response arrived, through timeout or a closed port.
    const Case cases[] = {
        {server.Url("/missing"), 404},
        {server.Url("/slow"), 0},
        {server.Url("/bytes/65537"), 200},
        {unreachable, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto answer = Fetch(client, c.url);
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->isOk);
        EXPECT_FALSE(answer->error.empty());
        EXPECT_EQ(answer->status, c.status);
    }
}

TEST_F(HttpClientTest, BodyCapIsInclusive) {
    platform::CurlHttpClient client(queue);
    // No limits are passed, so this is the default cap: 65536 bytes are accepted, while 65537 are
    // refused in the failure test.
    const auto answer = Fetch(client, server.Url("/bytes/65536"));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->isOk);
    EXPECT_EQ(answer->body.size(), 65536u);
}

TEST_F(HttpClientTest, EscapedValueReachesTheServerAsOneQueryValue) {
    platform::CurlHttpClient client(queue);
    // Unescaped, the ampersand would start a second parameter, the plus could be read as a space
    // and the hash would cut off the rest as a fragment.
    const std::string code = "A&B C=1+2#x";
    const auto answer = Fetch(client, server.Url("/echo?code=" + platform::EscapeQueryValue(code)));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, code + "|1");
    EXPECT_EQ(platform::EscapeQueryValue("a b&c"), "a%20b%26c");
}

TEST_F(HttpClientTest, DestroyedClientCancelsWithoutCallingBack) {
    // Declared outside the client's scope so that the callbacks' reference would still be valid in
    // the final drain.
    bool called = false;
    {
        platform::CurlHttpClient client(queue);
        client.Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
        // An answer that is already queued when the client goes away is dropped as well.
        client.Get(server.Url("/text"), [&](const HttpResponse&) { called = true; });
        // Waits up to about a second for the /text answer to be queued, without draining it.
        // Leaving the scope then normally meets both cases at once: one answer queued and the
        // /slow transfer still under way.
        for (int i = 0; i < 500 && queue.Pending() == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Any callback left behind in the queue would run here and set the flag.
    queue.Drain();
    EXPECT_FALSE(called);
}

}  // namespace
