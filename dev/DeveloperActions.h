// What the developer menu does, one operation per entry, on the running game.
//
// Each operation changes the game the way the game itself would (gold through the gold events, a new
// level through "GamePlay.INIT_LEVEL", the record through the data controller, which saves it), so
// that the screens follow. Operations that take a number check it first and answer why they refused
// it; nothing is changed then. The menu calls these only in developer mode.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Result.h"

namespace Orlix {

class DeveloperActions {
public:
    // Most gold one entry adds or sets at a time.
    static constexpr std::int64_t kMaxGoldEntry = 1'000'000'000;

    // Plays level number `levelNumber` (1-based) from its start, outside any bonus level.
    static platform::Result<std::string> JumpToLevel(std::int64_t levelNumber);
    static platform::Result<std::string> AddGold(std::int64_t amount);
    static platform::Result<std::string> SetGold(std::int64_t total);
    // Fills the lives stock to its maximum.
    static std::string RefillLives();
    // Owns every ball set, tube skin and theme of the catalogues.
    static std::string GrantEveryCosmetic();
    // Saves the record as it is (so it stays the backup generation), then replaces it with a fresh
    // one, saves that and starts the fresh record's first level.
    static std::string ResetRecord();
    // Stores the next variant of the newest A/B test for this device and restarts the game so that
    // the A/B step applies it; fails without a test list.
    static platform::Result<std::string> ForceNewestAbVariant();
    // The newest A/B test's key and stored variant, "" without a test list.
    static std::string NewestAbVariant();
    // A test reminder: shown at once for 0 seconds; else due `seconds` from now, and kept as the
    // developer reminder of every later schedule (m_CheatCodeShowNotificationTime).
    static platform::Result<std::string> SendTestNotification(std::int64_t seconds);
    static std::string ToggleColorSymbols();

    // Restarts the game in the same process (saved first, as on quit); set by the app.
    static std::function<void()>& RestartHook();
};

}  // namespace Orlix
