// The advert kinds the game asks the ad module for, and the outcome of one load or show request.
#pragma once

#include <string>

namespace Orlix {

// Kinds below INTERSTITIAL are banners.
enum class AdsEnum { BANNER_TOP = 0, BANNER_BOTTOM = 1, INTERSTITIAL = 2, REWARD = 3 };

inline bool IsBanner(AdsEnum kind) {
    return static_cast<int>(kind) < static_cast<int>(AdsEnum::INTERSTITIAL);
}

// Immutable once made. A rewarded advert counts as rewarded only with isSuccess and not isSkip.
struct AdsEventArgs {
    std::string message;
    bool isSuccess = false;
    bool isSkip = true;

    AdsEventArgs(bool success, std::string text) : message(std::move(text)), isSuccess(success) {}
    AdsEventArgs(bool success, std::string text, bool skip)
        : message(std::move(text)), isSuccess(success), isSkip(skip) {}

    static const AdsEventArgs FAIL;
    static const AdsEventArgs FAIL_NO_ID;
    static const AdsEventArgs FAIL_NOT_LOADED;
    static const AdsEventArgs DONE;
    static const AdsEventArgs DONE_SKIP;
    static const AdsEventArgs DONE_NO_SKIP;
};

}  // namespace Orlix
