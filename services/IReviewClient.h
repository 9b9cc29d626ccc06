// The platform's in-app review flow: a ticket is fetched ahead of time, and the flow is launched with
// it. Answers come on the main thread; an empty error text means success.
#pragma once

#include <functional>
#include <string>

namespace Orlix {

class IReviewClient {
public:
    virtual ~IReviewClient() = default;

    virtual void RequestReviewFlow(std::function<void(const std::string& error)> callback) = 0;
    // Only after a successful RequestReviewFlow.
    virtual void LaunchReviewFlow(std::function<void(const std::string& error)> callback) = 0;
};

}  // namespace Orlix
