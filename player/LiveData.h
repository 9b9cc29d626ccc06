// The player's lives: the stock, the infinite-lives state, whether a level is in progress, and the two
// countdowns (next life, end of the infinite period). Kept inside the player record.
//
// The limits and timings come from the designer lives settings (LiveConfig), reached through the
// record's host. Raising "GamePlay.ON_CHANGE_INFINITE_LIVE" is the only effect outside the record.
#pragma once

#include <tuple>

#include "config/LiveConfig.h"
#include "platform/JsonRecord.h"
#include "player/TimeCountDown.h"

namespace Orlix {

class LiveData {
public:
    int liveAmount = 0;
    bool isInfinite = false;
    bool isIngame = false;
    TimeCountDown countDownLive;
    TimeCountDown countDownInfinite;

    bool IsFullLive() const;
    bool IsOutOfLive() const { return liveAmount == 0; }

    // A new stock: 10 lives, not infinite, not in a game, a looping life countdown and a non-looping
    // infinite countdown, both at the zero date.
    void Init();
    // Nothing while infinite; from a full stock the life countdown starts; then one life less (the
    // count may go below zero: nothing blocks a level at zero lives).
    void UseLife();
    // liveAmount = min(liveAmount + amount, maxLive).
    void AddLife(int amount);
    void AddMaxLife();
    // Adds the lives whose countdown ended while the app was closed.
    void CheckAddLife();
    // Starts the life countdown for countdownTime seconds.
    void SetTimeDone();
    // Stores the flag; when true, starts the infinite countdown, clears isIngame and fills the stock.
    // Raises "GamePlay.ON_CHANGE_INFINITE_LIVE" either way.
    void SetInfinite(bool infinite);
    // Stores the flag unless infinite.
    void SetIngame(bool ingame);
    // The app stopped during a level: one life, and the flag cleared unless infinite.
    void CheckQuitIngame();
    int GetCoinRefill() const;
    static const Orlix::LiveConfig& LiveConfig();

    bool operator==(const LiveData&) const = default;
};

}  // namespace Orlix

template <>
struct platform::JsonRecord<Orlix::LiveData> {
    static constexpr auto fields =
        std::tuple{JsonField{"liveAmount", &Orlix::LiveData::liveAmount},
                   JsonField{"isInfinite", &Orlix::LiveData::isInfinite},
                   JsonField{"isIngame", &Orlix::LiveData::isIngame},
                   JsonField{"countDownLive", &Orlix::LiveData::countDownLive},
                   JsonField{"countDownInfinite", &Orlix::LiveData::countDownInfinite}};
    static constexpr auto computed = std::tuple{JsonComputed{"IsFullLive", &Orlix::LiveData::IsFullLive},
                                                JsonComputed{"IsOutOfLive", &Orlix::LiveData::IsOutOfLive}};
};
