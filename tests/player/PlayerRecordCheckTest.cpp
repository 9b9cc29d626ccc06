#include "player/PlayerRecordCheck.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "player/PlayerSecret.h"

using namespace Orlix;

using Orlix::PlayerRecordCheck;
using Orlix::PlayerRecordLimits;
using Orlix::PlayerSecret;

namespace {

LevelData BoardOf(int tubes, int listed) {
    LevelData board;
    board.numberTube = tubes;
    board.tubes.assign(static_cast<std::size_t>(listed), TubeData{{0, 1, 0, 1}});
    return board;
}

struct Crafted {
    const char* field;
    std::function<void(PlayerSecret&)> spoil;
    std::function<bool(const PlayerSecret&)> repaired;
};

}  // namespace

TEST(PlayerRecordCheck, EachInvalidFieldTakesItsDefaultWithOneLineNamingIt) {
    PlayerRecordLimits limits;
    limits.tubeSkinCount = 6;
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
             r.lastLevelHint = 1;
         },
         [](const PlayerSecret& r) { return !r.lastLevelHintData && !r.GetLevelHint(); }},
        {"lastLevelHintData", [](PlayerSecret& r) { r.lastLevelHintData = BoardOf(40, 40); },
         [](const PlayerSecret& r) { return !r.lastLevelHintData; }},
        {"lastLevelHintData", [](PlayerSecret& r) { r.lastLevelHintData = BoardOf(4, 6); },
         [](const PlayerSecret& r) { return !r.lastLevelHintData; }},
        {"lastLevelHintData",
         [](PlayerSecret& r) {
             r.lastLevelHintData = BoardOf(4, 2);
             r.lastLevelHintData->tubes[0].liquids = {0, 1, 2, 3, 0};
         },
         [](const PlayerSecret& r) { return !r.lastLevelHintData; }},
        {"currentThemeType", [](PlayerSecret& r) { r.currentThemeType = static_cast<ThemeType>(9999); },
         [](const PlayerSecret& r) { return r.currentThemeType == ThemeType::None; }},
        {"currentTubeType", [](PlayerSecret& r) { r.currentTubeType = 6; },
         [](const PlayerSecret& r) { return r.currentTubeType == 0; }},
        {"unlockedTheme",
         [](PlayerSecret& r) {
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
             r.liveData.emplace();
             r.liveData->liveAmount = 1000;
         },
         [](const PlayerSecret& r) { return r.liveData->liveAmount == 5; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        PlayerSecret record;
        record.level = 3;
        record.highestLevel = 3;
        c.spoil(record);
        const auto lines = PlayerRecordCheck::Repair(record, limits);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.field), std::string::npos) << lines[0];
        EXPECT_TRUE(c.repaired(record));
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
    record.lastLevelHintData = BoardOf(5, 3);
    record.lastLevelHint = 42;
    record.giftProgressValue = 1.0f;
    record.minorTubeSize = 4;
    record.freeMinorAddTube = 1;  // one of the two free additions used
    record.currentLanguage = platform::SystemLanguage::Korean;
    // A new record's stock of lives, above maxLive, as the game itself saves it.
    record.liveData.emplace();
    record.liveData->Init();
    const PlayerSecret before = record;
    PlayerRecordLimits limits;
    limits.colourCount = 12;
    EXPECT_TRUE(PlayerRecordCheck::Repair(record, limits).empty());
    EXPECT_EQ(record, before);
}
