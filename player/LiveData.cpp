/*
 * Keeps the stock of lives as a counter in the record, reading limits and periods from the host's
 * settings on each call. Spending goes through UseLife() and gains go through AddLife(), which
 * holds the cap. While infinite, UseLife() takes nothing and SetIngame() leaves the flag alone.
 */
#include "player/LiveData.h"

#include <algorithm>

#include "framework/EventList.h"
#include "player/PlayerSecretHost.h"

namespace Orlix {

const Orlix::LiveConfig& LiveData::LiveConfig() {
    return IPlayerSecretHost::Current().Lives();
}

bool LiveData::IsFullLive() const {
    return liveAmount >= LiveConfig().maxLive;
}

void LiveData::Init() {
    isInfinite = false;
    isIngame = false;
    liveAmount = 10;
    countDownLive = TimeCountDown(true);
    countDownInfinite = TimeCountDown(false);
}

void LiveData::UseLife() {
    if (isInfinite) {
        return;
    }
    // The full check has to come before the decrement. With maxLive 5, going from 5 to 4 starts
    // the countdown, while 4 to 3 leaves the running one alone.
    if (IsFullLive()) {
        SetTimeDone();
    }
    liveAmount -= 1;
}

void LiveData::AddLife(int amount) {
    // Computed in 64 bits so a huge count of ended periods cannot overflow before the cap.
    liveAmount = static_cast<int>(
        std::min<long long>(static_cast<long long>(liveAmount) + amount, LiveConfig().maxLive));
}

void LiveData::AddMaxLife() {
    AddLife(LiveConfig().maxLive);
}

void LiveData::CheckAddLife() {
    AddLife(countDownLive.GetCountDoneTimes(LiveConfig().countdownTime));
}

void LiveData::SetTimeDone() {
    countDownLive.SetTimeDone(LiveConfig().countdownTime);
}

void LiveData::SetInfinite(bool infinite) {
    isInfinite = infinite;
    if (infinite) {
        countDownInfinite.SetTimeDone(LiveConfig().countdownInfiniteTime);
        // Cleared directly, because SetIngame() ignores calls once isInfinite is set.
        isIngame = false;
        AddMaxLife();
    }
    // Raised last, so a handler that reads the record sees the finished state.
    IPlayerSecretHost::Current().RaiseEvent(EventList::GamePlay::ON_CHANGE_INFINITE_LIVE);
}

void LiveData::SetIngame(bool ingame) {
    if (!isInfinite) {
        isIngame = ingame;
    }
}

void LiveData::CheckQuitIngame() {
    if (!isIngame) {
        return;
    }
    UseLife();
    if (!isInfinite) {
        isIngame = false;
    }
}

int LiveData::GetCoinRefill() const {
    return LiveConfig().goldRefill;
}

}  // namespace Orlix
