/*
 * Checks a Game settings object from its fresh defaults, through the answers it derives, to
 * reading and writing its fields as text. The first tests set public flags directly and read back
 * the queries that combine them, often with a table of Case rows. Later ones cover results
 * computed from a level number or a shown count. The GameFields tests go through Fields,
 * GetFieldText and SetField, which must agree on names and on text form. Tests build their own
 * Game objects and share no state, so their order does not matter.
 */
#include "config/Game.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "levels/RandomPro.h"

using namespace Orlix;

using Orlix::Game;

// The object is const, so the queries used here must stay callable on a const Game. Changing a
// default in Game means changing the matching line here; the two optional members must start
// empty.
TEST(Game, FreshFlagsPlayTheBallStyleWithoutHiddenLayers) {
    const Game game;
    EXPECT_TRUE(game.isWaterBall);
    EXPECT_TRUE(game.isPourAllWater);
    EXPECT_TRUE(game.isMultiTube);
    EXPECT_TRUE(game.isHaveInvalidMove);
    EXPECT_EQ(game.levelOffInvalid, 20);
    EXPECT_EQ(game.blindMode, 0);
    EXPECT_FALSE(game.IsBlindMode());
    EXPECT_TRUE(game.isHaveAdsOneTube);
    EXPECT_TRUE(game.isHaveLevelGift);
    EXPECT_TRUE(game.isTubeBuyInShop);
    EXPECT_EQ(game.bonusLevelTubeSize, 3);
    EXPECT_EQ(game.gameOverScreenVersion, 1);
    EXPECT_EQ(game.tweenScaleDynamicPouring, 3.0f);
    EXPECT_EQ(game.delayInterstitial, 60.0f);
    EXPECT_EQ(game.levelSlideDirect, SlideDirect::Left);
    EXPECT_FALSE(game.currentLevel.has_value());
    EXPECT_FALSE(game.interDelayConfig.has_value());
    EXPECT_FALSE(game.IsHaveHintSkill());
    EXPECT_FALSE(game.IsShowCoinBarInMain());
}

TEST(Game, HintSkillModes) {
    struct Case {
        bool buy, use, popup, skill, withPopup;
    };
    // Columns are buy, use, popup, then the two expected answers. Any one flag gives the hint
    // skill, but buying alone does not count as the popup variant: row two expects skill true and
    // withPopup false.
    for (const Case c : {Case{false, false, false, false, false}, Case{true, false, false, true, false},
                         Case{false, true, false, true, true}, Case{false, false, true, true, true},
                         Case{true, true, true, true, true}}) {
        Game game;
        game.isHaveHintBuyImmediately = c.buy;
        game.isHaveHintUseImmediately = c.use;
        game.isHaveHintWithPopupUse = c.popup;
        EXPECT_EQ(game.IsHaveHintSkill(), c.skill) << c.buy << c.use << c.popup;
        EXPECT_EQ(game.IsHaveHintSkillWithPopup(), c.withPopup) << c.buy << c.use << c.popup;
        // isHaveLive keeps its default here, so the coin bar depends on the hint skill alone. The
        // lives object below shows the second, independent reason to show the bar.
        EXPECT_EQ(game.IsShowCoinBarInMain(), c.skill);
    }
    Game lives;
    lives.isHaveLive = true;
    EXPECT_TRUE(lives.IsShowCoinBarInMain());

    // The first flag is not enough by itself; the round setting counts once isHaveSettingInHint is
    // set as well.
    Game round;
    round.isUseRoundSetting = true;
    EXPECT_FALSE(round.IsHaveRoundSetting());
    round.isHaveSettingInHint = true;
    EXPECT_TRUE(round.IsHaveRoundSetting());
}

// Both parts are needed: the enable flag with blindMode still 0 gives false, flag plus mode 2
// gives true, and clearing the flag turns it off again although the mode stays 2.
TEST(Game, BlindModeNeedsAStyleAndAHiddenLayerLevel) {
    Game game;
    game.isEnableBlindMode = true;
    EXPECT_FALSE(game.IsBlindMode());
    game.blindMode = 2;
    EXPECT_TRUE(game.IsBlindMode());
    game.isEnableBlindMode = false;
    EXPECT_FALSE(game.IsBlindMode());
}

TEST(Game, BonusLevelOfferFollowsEveryFifthLevel) {
    Game game;
    // Level 10 is a multiple of five, yet nothing is offered while both bonus flags are off.
    EXPECT_FALSE(game.IsShowBonusLevel(10, false));
    game.isHaveBonusLevelWatchAds = true;
    EXPECT_TRUE(game.IsHaveBonusLevel());
    EXPECT_TRUE(game.IsShowBonusLevel(10, false));
    EXPECT_FALSE(game.IsShowBonusLevel(11, false));
    // A true second argument withholds the offer even on a matching level with the flag set.
    EXPECT_FALSE(game.IsShowBonusLevel(10, true));
    // Either bonus flag is sufficient, so the ads flag is cleared before the plain one is tried on
    // level 5.
    game.isHaveBonusLevelWatchAds = false;
    game.isHaveBonusLevel = true;
    EXPECT_TRUE(game.IsShowBonusLevel(5, false));
}

TEST(Game, LevelSlideDirections) {
    struct Case {
        SlideDirect direct;
        float x, y;
    };
    // Up is positive y. The value 7 matches none of the four directions and must give a zero
    // vector instead of a stray movement.
    for (const Case c :
         {Case{SlideDirect::Up, 0, 1}, Case{SlideDirect::Down, 0, -1}, Case{SlideDirect::Left, -1, 0},
          Case{SlideDirect::Right, 1, 0}, Case{static_cast<SlideDirect>(7), 0, 0}}) {
        Game game;
        game.levelSlideDirect = c.direct;
        EXPECT_EQ(game.LevelSlideDirect(), engine::Vector2(c.x, c.y));
    }
}

TEST(Game, DelayInterstitialTakesTheHighestThresholdReached) {
    struct Case {
        bool dynamic;
        InterDelayConfig config;
        int shown;
        float delay;
    };
    // The last four numbers act as thresholds for delays of 45, 60, 90 and 120; below the first of
    // them the delay is 30. With these steps, 14 has passed 10 but not 15, so it gives 90, and 15
    // itself already gives 120.
    const InterDelayConfig steps{0, 3, 6, 10, 15};
    for (const Case c : {
             // A threshold of 0 counts as unset, not as reached: with {0, 3, 5, 0, 0} a count of 7
             // stops at 60 instead of jumping to 120. With the dynamic flag off the answer is 30
             // whatever the count, although the delayInterstitial field of a fresh Game holds 60.
             Case{false, steps, 100, 30},
             Case{true, InterDelayConfig{}, 100, 30},
             Case{true, InterDelayConfig{0, 3, 5, 0, 0}, 7, 60},
             Case{true, InterDelayConfig{0, 3, 5, 0, 0}, 4, 45},
             Case{true, steps, 2, 30},
             Case{true, steps, 6, 60},
             Case{true, steps, 14, 90},
             Case{true, steps, 15, 120},
             Case{true, InterDelayConfig{1, 0, 0, 0, 0}, 50, 30},
         }) {
        Game game;
        game.ishaveDynamicInter = c.dynamic;
        game.interDelayConfig = c.config;
        EXPECT_EQ(game.DelayInterstitial(c.shown), c.delay) << "shown " << c.shown;
    }
    // The flag is on but the optional config is empty, which must fall back to 30 rather than read
    // a missing value.
    Game unconfigured;
    unconfigured.ishaveDynamicInter = true;
    EXPECT_EQ(unconfigured.DelayInterstitial(1000), 30.0f);
}

TEST(Game, BonusTubeSizeRepeatsForALevel) {
    std::set<int> sizes;
    for (int level = 1; level <= 200; ++level) {
        Game first;
        Game second;
        first.SetBonusLevelTubeSize(level);
        second.SetBonusLevelTubeSize(level);
        // The repeated call proves that the size depends on the level alone and not on how many
        // draws came before.
        second.SetBonusLevelTubeSize(level);
        ASSERT_EQ(first.bonusLevelTubeSize, second.bonusLevelTubeSize) << level;
        // Repeats the expected calculation: a generator seeded with the level, its first draw from
        // 0 to 1, and size 3 above 0.5, otherwise 5. Another draw taken earlier in
        // SetBonusLevelTubeSize would break this match.
        Orlix::RandomPro random(level);
        ASSERT_EQ(first.bonusLevelTubeSize, random.Range(0.0f, 1.0f) > 0.5f ? 3 : 5) << level;
        sizes.insert(first.bonusLevelTubeSize);
    }
    // Guards against a draw that always lands on one side; 200 levels must produce both sizes and
    // no third one.
    EXPECT_EQ(sizes, (std::set<int>{3, 5}));
}

TEST(GameFields, SetFieldParsesEachKindByName) {
    Game game;
    EXPECT_TRUE(game.SetField("isWaterBall", "false"));
    EXPECT_FALSE(game.isWaterBall);
    EXPECT_TRUE(game.SetField("isHaveUndo", "1"));
    EXPECT_TRUE(game.isHaveUndo);
    EXPECT_TRUE(game.SetField("difficultyVersion", "7"));
    EXPECT_EQ(game.difficultyVersion, 7);
    EXPECT_TRUE(game.SetField("blindMode", "-1"));
    EXPECT_EQ(game.blindMode, -1);
    EXPECT_TRUE(game.SetField("tweenScaleDynamicPouring", "6.5"));
    EXPECT_EQ(game.tweenScaleDynamicPouring, 6.5f);
    EXPECT_TRUE(game.SetField("levelSlideDirect", "Up"));
    EXPECT_EQ(game.levelSlideDirect, SlideDirect::Up);
    // The enum is accepted by name or by number, and 3 stands for Right.
    EXPECT_TRUE(game.SetField("levelSlideDirect", "3"));
    EXPECT_EQ(game.levelSlideDirect, SlideDirect::Right);
}

// Unknown names include the two optional members, which cannot be set through text. Numbers must
// fill the whole text, so a leading space, a plus sign or a trailing letter is refused, as are
// values too large for the type and non-finite floats. Direction numbers end at 3, so 4 and -1
// fail.
TEST(GameFields, SetFieldRefusesUnknownNamesAndBadValues) {
    struct Case {
        const char* name;
        const char* text;
    };
    for (const Case c :
         {Case{"isWaterBal", "true"}, Case{"", "1"}, Case{"currentLevel", "1"}, Case{"interDelayConfig", "0"},
          Case{"isWaterBall", "yes"}, Case{"isWaterBall", ""}, Case{"isWaterBall", "2"},
          Case{"levelOffInvalid", "1.5"}, Case{"levelOffInvalid", " 3"}, Case{"levelOffInvalid", "3x"},
          Case{"levelOffInvalid", "+3"}, Case{"levelOffInvalid", "99999999999"},
          Case{"invalidAnimMoveTime", "nan"}, Case{"invalidAnimMoveTime", "inf"},
          Case{"invalidAnimMoveTime", "1e99"}, Case{"invalidAnimMoveTime", "0.2s"},
          Case{"levelSlideDirect", "Diagonal"}, Case{"levelSlideDirect", "4"},
          Case{"levelSlideDirect", "-1"}}) {
        Game game;
        // An untouched Game to compare with: a refused call must leave the listed fields as they
        // were, with no partial write.
        const Game before;
        EXPECT_FALSE(game.SetField(c.name, c.text)) << c.name << "=" << c.text;
        for (const Game::Field& field : Game::Fields()) {
            ASSERT_EQ(game.GetFieldText(field.name), before.GetFieldText(field.name)) << field.name;
        }
    }
}

TEST(GameFields, EveryFieldIsNamedOnceAndRoundTrips) {
    std::set<std::string> names;
    Game source;
    // One changed value for each kind of field: bool, int, float and enum. Without them a SetField
    // that did nothing could pass, since source and copy would both hold defaults.
    source.isWaterBall = false;
    source.countMove = 12;
    source.invalidAnimStayTime = 0.75f;
    source.levelSlideDirect = SlideDirect::Down;
    Game copy;
    for (const Game::Field& field : Game::Fields()) {
        // insert reports false in second when the name is already in the set, which catches a
        // field listed twice.
        EXPECT_TRUE(names.insert(std::string(field.name)).second) << field.name;
        const auto text = source.GetFieldText(field.name);
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(copy.SetField(field.name, *text)) << field.name << "=" << *text;
        EXPECT_EQ(copy.GetFieldText(field.name), text);
    }
    // Adding or removing a listed field means updating this count.
    EXPECT_EQ(names.size(), 74u);
    EXPECT_FALSE(copy.isWaterBall);
    EXPECT_EQ(copy.countMove, 12);
    EXPECT_EQ(copy.invalidAnimStayTime, 0.75f);
    EXPECT_EQ(copy.levelSlideDirect, SlideDirect::Down);
    EXPECT_FALSE(source.GetFieldText("noSuchField").has_value());
}
