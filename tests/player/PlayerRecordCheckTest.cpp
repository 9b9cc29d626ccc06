/*
 * Exercises the check of a stored player record and the capped addition of gold. A table of
 * crafted records goes through Repair, which must put one bad field right and return one line
 * naming it, while acceptable records must yield no lines from Repair or Faults.
 * PlayerRecordLimits carries the counts that some fields are measured against, so the tests set
 * those they depend on. The stored JSON can be passed to Faults as well, and its computed members
 * are then held against the level. The last test covers the arithmetic at both ends of the 64-bit
 * range.
 */
#include "player/PlayerRecordCheck.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>

#include "player/PlayerSecret.h"

using namespace Orlix;

using Orlix::PlayerRecordCheck;
using Orlix::PlayerRecordLimits;
using Orlix::PlayerSecret;

namespace {

// Sets the tube count and the number of listed tubes separately, so a board can contradict itself:
// BoardOf(4, 6) lists more tubes than it claims. With fewer listed than counted, the rest stand
// empty. Each listed tube adds two layers of colour 0 and two of colour 1, so two listed tubes
// give four layers of each colour and three give six.
LevelData BoardOf(int tubes, int listed) {
    LevelData board;
    board.numberTube = tubes;
    board.tubes.assign(static_cast<std::size_t>(listed), TubeData{{0, 1, 0, 1}});
    return board;
}

// One row of the repair table: spoil damages a good record, field is the text the returned line
// must contain, and repaired tells whether the damage is gone.
struct Crafted {
    const char* field;
    std::function<void(PlayerSecret&)> spoil;
    std::function<bool(const PlayerSecret&)> repaired;
};

}  // namespace

TEST(PlayerRecordCheck, EachInvalidFieldTakesItsDefaultWithOneLineNamingIt) {
    // Counts are exclusive bounds for indices: with six tube skins the valid types are 0 to 5, so
    // the value 6 used below is the first one refused. maxLive is also the value an excessive
    // number of lives falls back to.
    PlayerRecordLimits limits;
    limits.tubeSkinCount = 6;
    limits.ballSetCount = 6;
    limits.colourCount = 12;
    limits.maxLive = 5;
    const std::vector<Crafted> cases = {
        {"level", [](PlayerSecret& r) { r.level = INT_MAX; },
         [](const PlayerSecret& r) { return r.level == 0; }},
        {"level", [](PlayerSecret& r) { r.level = -1; }, [](const PlayerSecret& r) { return r.level == 0; }},
        {"money", [](PlayerSecret& r) { r.money = -50; }, [](const PlayerSecret& r) { return r.money == 0; }},
        {"lastLevelHintData",
         [](PlayerSecret& r) {
             r.lastLevelHintData = BoardOf(0, 0);
             // The hint number is set along with the board, so the case also shows that
             // GetLevelHint reports nothing once the board has been dropped.
             r.lastLevelHint = 1;
         },
         [](const PlayerSecret& r) { return !r.lastLevelHintData && !r.GetLevelHint(); }},
        {"lastLevelHintData", [](PlayerSecret& r) { r.lastLevelHintData = BoardOf(40, 40); },
         [](const PlayerSecret& r) { return !r.lastLevelHintData; }},
        {"lastLevelHintData", [](PlayerSecret& r) { r.lastLevelHintData = BoardOf(4, 6); },
         [](const PlayerSecret& r) { return !r.lastLevelHintData; }},
        {"lastLevelHintData",
         [](PlayerSecret& r) {
             // Starts from the board that the valid-record test accepts, then puts five layers
             // into the first tube. All the colours stay below colourCount.
             r.lastLevelHintData = BoardOf(4, 2);
             r.lastLevelHintData->tubes[0].liquids = {0, 1, 2, 3, 0};
         },
         [](const PlayerSecret& r) { return !r.lastLevelHintData; }},
        // Boards that fit but would stall the replayed level: already won, or six layers of a colour
        // that no tube can complete.
        {"lastLevelHintData",
         [](PlayerSecret& r) {
             r.lastLevelHintData = LevelData{3, {TubeData{{2, 2, 2, 2}}, TubeData{{5, 5, 5, 5}}, TubeData{}}};
             r.lastLevelHint = 1;
         },
         [](const PlayerSecret& r) { return !r.lastLevelHintData && !r.GetLevelHint(); }},
        {"lastLevelHintData", [](PlayerSecret& r) { r.lastLevelHintData = BoardOf(5, 3); },
         [](const PlayerSecret& r) { return !r.lastLevelHintData; }},
        {"currentThemeType", [](PlayerSecret& r) { r.currentThemeType = static_cast<ThemeType>(9999); },
         [](const PlayerSecret& r) { return r.currentThemeType == ThemeType::None; }},
        {"currentTubeType", [](PlayerSecret& r) { r.currentTubeType = 6; },
         [](const PlayerSecret& r) { return r.currentTubeType == 0; }},
        {"unlockedTheme",
         [](PlayerSecret& r) {
             // Only the unknown entry may go. Resetting the whole list would take away the Day
             // theme the player already has.
             r.unlockedTheme = {ThemeType::Day, static_cast<ThemeType>(5)};
         },
         [](const PlayerSecret& r) { return r.unlockedTheme == std::vector<ThemeType>{ThemeType::Day}; }},
        {"giftProgressValue", [](PlayerSecret& r) { r.giftProgressValue = 7.0f; },
         [](const PlayerSecret& r) { return r.giftProgressValue == 0.0f; }},
        {"minorTubeSize", [](PlayerSecret& r) { r.minorTubeSize = 9; },
         [](const PlayerSecret& r) { return r.minorTubeSize == 0; }},
        {"freeMinorAddTube", [](PlayerSecret& r) { r.freeMinorAddTube = 3; },
         [](const PlayerSecret& r) { return r.freeMinorAddTube == 0; }},
        {"liveData.liveAmount",
         [](PlayerSecret& r) {
             // The lives are optional in a record, so they must be created before the amount can
             // be spoiled. This field is repaired to maxLive, here 5, and not to zero.
             r.liveData.emplace();
             r.liveData->liveAmount = 1000;
         },
         [](const PlayerSecret& r) { return r.liveData->liveAmount == 5; }},
        {"money", [](PlayerSecret& r) { r.money = PlayerSecret::kMaxMoney + 1; },
         [](const PlayerSecret& r) { return r.money == 0; }},
        {"currentBallType", [](PlayerSecret& r) { r.currentBallType = 99999; },
         [](const PlayerSecret& r) { return r.currentBallType == 0; }},
        {"numberInterShow", [](PlayerSecret& r) { r.numberInterShow = INT_MAX; },
         [](const PlayerSecret& r) { return r.numberInterShow == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        PlayerSecret record;
        // A sound starting point for every row, so that the only line returned is the one for the
        // spoiled field.
        record.level = 3;
        record.highestLevel = 3;
        c.spoil(record);
        const auto lines = PlayerRecordCheck::Repair(record, limits);
        // Exactly one line also proves that the repair of one field does not set off a complaint
        // about another. The assertion has to stop the test here because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.field), std::string::npos) << lines[0];
        EXPECT_TRUE(c.repaired(record));
        // levelUser is one above level, as the values 12 and 13 further down show. A level left at
        // INT_MAX would overflow there and one left at -1 would give 0, while the default 0 gives
        // 1.
        EXPECT_TRUE(record.levelUser() > 0);
    }
}

TEST(PlayerRecordCheck, AValidRecordIsLeftAlone) {
    PlayerSecret record;
    record.level = 41;
    record.highestLevel = 41;
    record.money = 900;
    record.currentThemeType = ThemeType::Xmas;
    record.unlockedTheme = {ThemeType::NightV1, ThemeType::Xmas};
    // Two mixed tubes and two empty ones: four layers of each colour, winnable.
    record.lastLevelHintData = BoardOf(4, 2);
    // The hint is stored as the level number shown to the player, one above level: 41 + 1 = 42.
    record.lastLevelHint = 42;
    record.giftProgressValue = 1.0f;
    record.minorTubeSize = 4;
    record.freeMinorAddTube = 1;  // one of the two free additions used
    record.currentLanguage = platform::SystemLanguage::Korean;
    // A new record's stock of lives, above maxLive, as the game itself saves it.
    record.liveData.emplace();
    record.liveData->Init();
    // The copy catches a Repair that changes a field without returning a line for it.
    const PlayerSecret before = record;
    PlayerRecordLimits limits;
    limits.colourCount = 12;
    EXPECT_TRUE(PlayerRecordCheck::Repair(record, limits).empty());
    EXPECT_EQ(record, before);
}

// A new record holds 10 lives whatever the designer maximum: the check must take it on the next start.
TEST(PlayerRecordCheck, AFreshRecordPassesItsOwnCheckWithFewerMaximumLives) {
    PlayerSecret record;
    record.AfterInit();
    ASSERT_TRUE(record.liveData);
    ASSERT_EQ(record.liveData->liveAmount, 10);
    PlayerRecordLimits limits;
    // Ten lives against a maximum of five: a plain comparison with maxLive would refuse every new
    // record, although 1000 lives are refused in the table above.
    limits.maxLive = 5;
    EXPECT_TRUE(PlayerRecordCheck::Faults(record, limits).empty());
}

TEST(PlayerRecordCheck, StoredComputedMembersMustAgreeWithTheLevel) {
    PlayerSecret record;
    record.level = 12;
    const PlayerRecordLimits limits;
    const platform::OrderedJson agrees{{"level", 12}, {"levelUser", 13}, {"LevelName", 13}};
    // Only levelUser disagrees with level 12; LevelName keeps the right value 13, so a single
    // fault is expected.
    const platform::OrderedJson crafted{{"level", 12}, {"levelUser", -7}, {"LevelName", 13}};
    EXPECT_TRUE(PlayerRecordCheck::Faults(record, limits, &agrees).empty());
    const auto faults = PlayerRecordCheck::Faults(record, limits, &crafted);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("levelUser"), std::string::npos);
}

// AddedMoney must limit the sum without first computing it in a way that overflows, since signed
// overflow is undefined in C++. Adding the largest 64-bit value to 100 gives kMaxMoney, adding the
// smallest gives 0, and an ordinary loss still works: 100 - 40 = 60.
TEST(PlayerSecret, GoldGainsSaturateAtTheMaximumAndNeverOverflow) {
    constexpr std::int64_t kMax = PlayerSecret::kMaxMoney;
    constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::int64_t balance, amount, total;
    } cases[] = {
        {100, 25, 125}, {100, kHuge, kMax}, {kMax - 1, 5, kMax}, {0, kMax, kMax}, {100, -40, 60},
        {100, std::numeric_limits<std::int64_t>::min(), 0}, {kMax, 1, kMax},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerSecret::AddedMoney(c.balance, c.amount), c.total) << c.balance << " + " << c.amount;
    }
}
