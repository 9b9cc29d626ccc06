// The platform's in-app review flow, desktop stand-in: the ticket request answers after the
// configured latency (or fails, per sdk.json), and launching the flow opens the game's review page
// in the browser through platform::OpenUrl. Answers come on the main thread; "" means success.
#pragma once

#include <functional>
#include <string>

namespace sdk {

class InAppReview {
public:
    explicit InAppReview(std::string reviewUrl) : m_ReviewUrl(std::move(reviewUrl)) {}

    void RequestReviewFlow(std::function<void(const std::string& error)> callback);
    // Without a ticket: the error "NoReviewInfo". A browser that cannot be started: "BrowserFailed".
    void LaunchReviewFlow(std::function<void(const std::string& error)> callback);

private:
    std::string m_ReviewUrl;
    bool m_HasTicket = false;
};

}  // namespace sdk
