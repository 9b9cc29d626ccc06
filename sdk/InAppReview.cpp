#include "sdk/InAppReview.h"

#include <memory>

#include "platform/HandOff.h"
#include "sdk/SdkSettings.h"
#include "sdk/SdkWorker.h"

namespace sdk {

void InAppReview::RequestReviewFlow(std::function<void(const std::string& error)> callback) {
    const SdkSettings::Review settings = Settings().review;
    if (!settings.fail) {
        // The ticket is the stand-in's own state; the answer only tells the caller it is there.
        m_HasTicket = true;
    }
    AnswerLater(settings.latencySeconds, [callback = std::move(callback), fail = settings.fail] {
        if (callback) {
            callback(fail ? "ReviewServiceUnavailable" : "");
        }
    });
}

void InAppReview::LaunchReviewFlow(std::function<void(const std::string& error)> callback) {
    std::string error;
    if (!m_HasTicket) {
        error = "NoReviewInfo";
    } else if (!platform::OpenUrl(m_ReviewUrl)) {
        error = "BrowserFailed";
    }
    if (callback) {
        callback(error);
    }
}

}  // namespace sdk
