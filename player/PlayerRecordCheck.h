// The load-time check of a stored player record: every field is held to the values the game can play
// with (ranges, list contents, enum values, a remembered board that fits and can still be won), so
// that a damaged or crafted record never leaves the game stuck on its start.
//
// Run by the data controller on the record it loaded, before AfterInit(). Each field found invalid
// takes its default and is reported as one error line naming the field (never its value beyond the
// number that was refused).
#pragma once

#include <string>
#include <vector>

#include "board/LevelData.h"
#include "config/HintSkillType.h"

namespace Orlix {

class PlayerSecret;

struct PlayerRecordLimits {
    // The highest level counter a record may hold; levels are shown as counter + 1.
    static constexpr int kMaxLevel = 9'999'999;
    // Tube skins in the game resources; 0 when unknown (then only negatives are refused).
    int tubeSkinCount = 0;
    // Colours of the colour table, so a remembered board's ids can be drawn; 0 when unknown.
    int colourCount = 0;
    // The most lives the stock holds.
    int maxLive = 5;
};

class PlayerRecordCheck {
public:
    // Repairs `record` in place and returns one line per field that was reset (also logged as errors).
    static std::vector<std::string> Repair(PlayerSecret& record, const PlayerRecordLimits& limits);

    // True when `board` can be laid out and played: 1 to GameConfig::kMaxTubes tubes, no more listed
    // tubes than that count, at most 4 layers a tube and colour ids the table holds.
    static bool IsPlayableBoard(const LevelData& board, int colourCount);
};

}  // namespace Orlix
