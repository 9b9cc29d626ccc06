// An HTTP client for controller tests: it records each request and answers only when the test says
// so, on the calling (main) thread, as the real client's queued answers arrive. Installed as the
// game's client while it exists.
#pragma once

#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace testing_support {

class FakeHttpClient final : public platform::IHttpClient {
public:
    struct Request {
        std::string url;
        Callback done;
        bool isAnswered = false;
    };

    FakeHttpClient() { platform::SetHttpClient(this); }
    ~FakeHttpClient() override { platform::SetHttpClient(nullptr); }
    FakeHttpClient(const FakeHttpClient&) = delete;
    FakeHttpClient& operator=(const FakeHttpClient&) = delete;

    void Get(const std::string& url, Callback done) override { requests.push_back({url, std::move(done)}); }

    // Answers request `index` with a success and `body`.
    void Answer(std::size_t index, const std::string& body) {
        platform::HttpResponse response;
        response.isOk = true;
        response.status = 200;
        response.body = body;
        Reply(index, response);
    }
    // Answers request `index` with a failure (no answer from the server).
    void Fail(std::size_t index, const std::string& error = "Couldn't connect to server") {
        platform::HttpResponse response;
        response.error = error;
        Reply(index, response);
    }
    void Reply(std::size_t index, const platform::HttpResponse& response) {
        Request& request = requests.at(index);
        request.isAnswered = true;
        if (request.done) {
            request.done(response);
        }
    }

    std::vector<Request> requests;
};

}  // namespace testing_support
