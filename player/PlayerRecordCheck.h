// The load-time check of a stored player record: every field is held to the values the game can play
// with (ranges, list contents, enum values, a remembered board that fits and can still be won), so
// that a damaged or crafted record never leaves the game stuck on its start.
//
// Run by the data controller on the record it loaded, before AfterInit(). Each field found invalid
// takes its default and is reported as one error line naming the field (never its value beyond the
// number that was refused).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/LevelData.h"
#include "config/HintSkillType.h"
#include "platform/JsonRecord.h"
#include "player/PlayerSecret.h"

namespace Orlix {

struct PlayerRecordLimits {
    // The highest level counter a record may hold; levels are shown as counter + 1.
    static constexpr int kMaxLevel = PlayerSecret::kMaxLevel;
    // The most gold a balance holds: gains saturate here (the game controller's "GamePlay.ADD_MONEY").
    static constexpr std::int64_t kMaxMoney = PlayerSecret::kMaxMoney;
    // The most interstitials one day can count.
    static constexpr int kMaxInterShowPerDay = 100'000;
    // Lives a record may hold above the designer maximum: a new record starts with LiveData's 10
    // whatever the maximum, and lives are only ever spent down from there.
    static constexpr int kNewRecordLives = 10;
    // Tube skins in the game resources; 0 when unknown (then only negatives are refused).
    int tubeSkinCount = 0;
    // Ball sets in the game resources; 0 when unknown.
    int ballSetCount = 0;
    // Colours of the colour table, so a remembered board's ids can be drawn; 0 when unknown.
    int colourCount = 0;
    // The most lives the stock holds.
    int maxLive = 5;
};

class PlayerRecordCheck {
public:
    // Repairs `record` in place and returns one line per field that was reset (also logged as errors).
    static std::vector<std::string> Repair(PlayerSecret& record, const PlayerRecordLimits& limits);
    // What Repair would reset, without changing or logging anything; `stored` is the document the
    // record was read from, whose computed members (levelUser, LevelName) must agree with it.
    static std::vector<std::string> Faults(const PlayerSecret& record, const PlayerRecordLimits& limits,
                                           const platform::OrderedJson* stored = nullptr);

    // True when `board` can be laid out and played: 1 to GameConfig::kMaxTubes tubes, no more listed
    // tubes than that count, at most 4 layers a tube and colour ids the table holds.
    static bool IsPlayableBoard(const LevelData& board, int colourCount);
};

}  // namespace Orlix
