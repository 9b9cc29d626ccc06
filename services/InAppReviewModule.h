// The in-app review client the hub binds on the desktop: the platform stand-in's review flow, which
// opens the game's review page in the browser.
#pragma once

#include <string>

#include "sdk/InAppReview.h"
#include "services/IReviewClient.h"

namespace Orlix {

class InAppReviewModule final : public IReviewClient {
public:
    explicit InAppReviewModule(std::string reviewUrl) : m_Review(std::move(reviewUrl)) {}

    void RequestReviewFlow(std::function<void(const std::string& error)> callback) override {
        m_Review.RequestReviewFlow(std::move(callback));
    }
    void LaunchReviewFlow(std::function<void(const std::string& error)> callback) override {
        m_Review.LaunchReviewFlow(std::move(callback));
    }

private:
    sdk::InAppReview m_Review;
};

}  // namespace Orlix
