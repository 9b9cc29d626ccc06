/*
 * Holds the fields of a loaded player record to values the game can use, and collects one text
 * line for each field it had to change. RepairQuietly does all the resetting. Repair runs it on
 * the caller's record and logs the lines, while Faults runs it on a copy and then compares the
 * stored document's computed members with the level. Absent optional fields pass untouched, since
 * PlayerSecret::AfterInit fills them later.
 */
#include "player/PlayerRecordCheck.h"

#include <algorithm>
#include <cmath>

#include "board/LevelData.h"
#include "config/GameConfig.h"
#include "config/PlayableBoard.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"

namespace Orlix {
namespace {

constexpr int kMaxLayers = 4;

// The accepted values have gaps: 13 or 99 is refused although it lies between valid ones. A theme
// numbered outside these ranges must be added here too, or records that use it lose it on load.
bool IsKnownTheme(ThemeType type) {
    const int v = static_cast<int>(type);
    return v == 0 || (v >= 10 && v <= 12) || (v >= 100 && v <= 119);
}

// The name table sets the upper bound, so a skill counts as known only while its value is an index
// into that table.
bool IsKnownSkill(HintSkillType type) {
    const int v = static_cast<int>(type);
    return v >= 0 && v < static_cast<int>(kHintSkillTypeNames.size());
}

bool IsKnownLanguage(platform::SystemLanguage language) {
    using L = platform::SystemLanguage;
    switch (language) {
        case L::Chinese:
        case L::English:
        case L::French:
        case L::German:
        case L::Japanese:
        case L::Korean:
        case L::ChineseSimplified:
        case L::ChineseTraditional:
        case L::Unknown:
            return true;
    }
    // A stored number can be cast to an enum value that has no case above; it falls out of the
    // switch and is refused here.
    return false;
}

// Collects the report lines of one pass over a record. The fallback has its own type so that an
// optional field can be reset with std::nullopt.
class Repairs {
public:
    // Resets `field` to `fallback` when `valid` is false, with one line naming it.
    template <class T, class Fallback>
    void Check(const char* name, T& field, bool valid, const Fallback& fallback) {
        if (!valid) {
            field = fallback;
            m_Lines.push_back(std::string("stored player record: ") + name +
                              " is out of range; reset to its default");
        }
    }
    template <class T, class Keep>
    void Filter(const char* name, std::optional<std::vector<T>>& list, Keep keep) {
        // An absent list stays absent and is no fault, which leaves AfterInit free to create the
        // starting list.
        if (!list) {
            return;
        }
        // The size before and after shows whether anything was dropped, so a list gives one line
        // however many entries go. The entries kept stay in their order.
        const auto before = list->size();
        list->erase(std::remove_if(list->begin(), list->end(), [&](const T& v) { return !keep(v); }),
                    list->end());
        if (list->size() != before) {
            m_Lines.push_back(std::string("stored player record: ") + name +
                              " held entries the game does not have; they were dropped");
        }
    }
    std::vector<std::string> Take() { return std::move(m_Lines); }

private:
    std::vector<std::string> m_Lines;
};

}  // namespace

bool PlayerRecordCheck::IsPlayableBoard(const LevelData& board, int colourCount) {
    // The count is tested for being at least 1 before the cast to an unsigned type, where a
    // negative count would turn into a huge one and let any list size pass.
    if (board.numberTube < 1 || board.numberTube > GameConfig::kMaxTubes ||
        board.tubes.size() > static_cast<std::size_t>(board.numberTube)) {
        return false;
    }
    // With 8 colours the valid ids are 0 to 7; an unknown count falls back to the largest number
    // of colours the game allows.
    const int maxColour = colourCount > 0 ? colourCount : GameConfig::kMaxColors;
    return std::all_of(board.tubes.begin(), board.tubes.end(), [&](const TubeData& tube) {
        // An empty tube passes, because all_of is true for an empty range.
        return tube.liquids.size() <= static_cast<std::size_t>(kMaxLayers) &&
               std::all_of(tube.liquids.begin(), tube.liquids.end(),
                           [&](int id) { return id >= 0 && id < maxColour; });
    });
}

namespace {

// Declared ahead because Repair and Faults call it before its body; the reopened unnamed namespace
// below is the same one, so this is the same function.
std::vector<std::string> RepairQuietly(PlayerSecret& r, const PlayerRecordLimits& limits);

}  // namespace

std::vector<std::string> PlayerRecordCheck::Repair(PlayerSecret& r, const PlayerRecordLimits& limits) {
    std::vector<std::string> lines = RepairQuietly(r, limits);
    for (const auto& line : lines) {
        platform::LogError(line);
    }
    return lines;
}

std::vector<std::string> PlayerRecordCheck::Faults(const PlayerSecret& record, const PlayerRecordLimits& limits,
                                                   const platform::OrderedJson* stored) {
    // The pass writes into the record it is given, so it works on a copy and the caller's record
    // stays as it was.
    PlayerSecret copy = record;
    std::vector<std::string> lines = RepairQuietly(copy, limits);
    if (stored != nullptr && stored->is_object()) {
        for (const char* name : {"levelUser", "LevelName"}) {
            const auto it = stored->find(name);
            // Compared with the record as loaded, not with the repaired copy: level 41 needs a
            // stored 42. The type is tested first because reading a number out of a JSON string
            // would throw. A missing member is not reported.
            if (it != stored->end() && (!it->is_number_integer() || it->get<std::int64_t>() != record.level + 1)) {
                lines.push_back(std::string("stored player record: ") + name + " does not match level");
            }
        }
    }
    return lines;
}

namespace {

// Does the checks for both callers without logging. A new field with a limited range needs its
// check here to be covered by Repair and Faults alike.
std::vector<std::string> RepairQuietly(PlayerSecret& r, const PlayerRecordLimits& limits) {
    Repairs fix;
    const auto inLevelRange = [](int v) { return v >= 0 && v <= PlayerRecordLimits::kMaxLevel; };
    fix.Check("money", r.money, r.money >= 0 && r.money <= PlayerRecordLimits::kMaxMoney, 0);
    // When the level falls back to 0, a remembered board of another level no longer matches level
    // + 1, so GetLevelHint ignores it.
    fix.Check("level", r.level, inLevelRange(r.level), 0);
    fix.Check("highestLevel", r.highestLevel, inLevelRange(r.highestLevel), 0);
    // With 5 ball sets, 0 to 4 pass. A count of 0 means unknown, and then only negatives are
    // refused, so missing resources never cost the player a selection.
    fix.Check(
        "currentBallType", r.currentBallType,
        r.currentBallType >= 0 && (limits.ballSetCount <= 0 || r.currentBallType < limits.ballSetCount), 0);
    fix.Check(
        "currentTubeType", r.currentTubeType,
        r.currentTubeType >= 0 && (limits.tubeSkinCount <= 0 || r.currentTubeType < limits.tubeSkinCount), 0);
    // None is only a placeholder here: AfterInit, which runs later, replaces it with NightV1.
    fix.Check("currentThemeType", r.currentThemeType, IsKnownTheme(r.currentThemeType), ThemeType::None);
    fix.Filter("unlockedBall", r.unlockedBall,
               [&](int v) { return v >= 0 && (limits.ballSetCount <= 0 || v < limits.ballSetCount); });
    fix.Filter("unlockedTube", r.unlockedTube,
               [&](int v) { return v >= 0 && (limits.tubeSkinCount <= 0 || v < limits.tubeSkinCount); });
    // None is valid as a selection still to be filled in, but not as something owned, so it is
    // dropped from the list.
    fix.Filter("unlockedTheme", r.unlockedTheme,
               [](ThemeType t) { return IsKnownTheme(t) && t != ThemeType::None; });
    fix.Check(
        "giftProgressValue", r.giftProgressValue,
        std::isfinite(r.giftProgressValue) && r.giftProgressValue >= 0.0f && r.giftProgressValue <= 1.0f,
        0.0f);
    fix.Filter("listHintSkill", r.listHintSkill,
               [](const HintSkillData& d) { return IsKnownSkill(d.skillType) && d.amount >= 0; });
    // A remembered board is replayed as it stands: one already won or proved unwinnable would stall
    // the level, so it fails the same check as a designer's board.
    if (r.lastLevelHintData && (!PlayerRecordCheck::IsPlayableBoard(*r.lastLevelHintData, limits.colourCount) ||
                                !PlayableBoard::Check(*r.lastLevelHintData, limits.colourCount))) {
        // The test is already done, so false is passed just to reset the field and add its line.
        fix.Check("lastLevelHintData", r.lastLevelHintData, false, std::nullopt);
        // The level number goes with its board, so the record does not point at a board it no
        // longer has.
        r.lastLevelHint = 0;
    }
    // The field holds level + 1, so its upper limit is one above kMaxLevel; 0 means that no board
    // is remembered.
    fix.Check("lastLevelHint", r.lastLevelHint,
              r.lastLevelHint >= 0 && r.lastLevelHint <= PlayerRecordLimits::kMaxLevel + 1, 0);
    if (r.liveData) {
        LiveData& lives = *r.liveData;
        // The stock may go below zero while levels are played at zero lives; it never rises past the
        // maximum, but a new record starts at 10 whatever the maximum is.
        const int most = std::max(limits.maxLive, PlayerRecordLimits::kNewRecordLives);
        // With maxLive 5, most is 10: a stock from -10 to 10 passes, and 11 is reset to 5.
        fix.Check("liveData.liveAmount", lives.liveAmount,
                  lives.liveAmount >= -most && lives.liveAmount <= most, std::min(limits.maxLive, most));
    }
    // 0 is the state after ResetMinorTubeSize, and 1 to 4 is what AddMinorTubeSize can produce.
    fix.Check("minorTubeSize", r.minorTubeSize, r.minorTubeSize >= 0 && r.minorTubeSize <= kMaxLayers, 0);
    // The two free additions are granted together and used one at a time: 2, then 1, then 0.
    fix.Check("freeMinorAddTube", r.freeMinorAddTube, r.freeMinorAddTube >= 0 && r.freeMinorAddTube <= 2, 0);
    // No language is a valid state, which lets SetCurLanguage record the first one without force.
    if (r.currentLanguage && !IsKnownLanguage(*r.currentLanguage)) {
        fix.Check("currentLanguage", r.currentLanguage, false, std::nullopt);
    }
    fix.Check("numberInterShow", r.numberInterShow,
              r.numberInterShow >= 0 && r.numberInterShow <= PlayerRecordLimits::kMaxInterShowPerDay, 0);
    return fix.Take();
}

}  // namespace

}  // namespace Orlix
