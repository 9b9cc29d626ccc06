/*
 * Checks how LevelChoice picks the board for a level counter: from the tutorial list, from a
 * stored hint, or freshly generated. The counter starts at zero, so counter 3 is level 4.
 * PrepareFlags writes per-level flags into Game and Choose reads them, so it must come first
 * wherever the bonus tube size matters. Generated boards are compared with a direct call to
 * LevelGenerator, which works only while equal arguments give equal boards.
 */
#include "gameplay/LevelChoice.h"

#include <gtest/gtest.h>

#include "levels/LevelGenerator.h"

using namespace Orlix;

using Orlix::Game;

namespace {

// Two tutorial levels make counter 2 the first one past them. The V3 rows give 6 colours from
// level 3 on and 8 on multiples of 4, while V7 gives 9, so the colour count reveals which table
// and row were used.
GameConfig SmallConfig() {
    GameConfig config;
    LevelData first;
    first.numberTube = 2;
    first.tubes = {TubeData{{0, 0}}, TubeData{{0, 0}}};
    LevelData second;
    second.numberTube = 3;
    second.tubes = {TubeData{{1, 0}}};
    config.listLevelTutorial.data = {first, second};
    config.difficultyConfigV3 = {{3, 1, 0, 0}, {6, 3, 4, 8}};
    config.difficultyConfigV7 = {{9, 1, 0, 0}};
    return config;
}

// After a failed choice the test continues with a default LevelChoice, so later checks may fail as
// well.
LevelChoice MustChoose(const Game& game, const GameConfig& config, int counter, bool bonus = false,
                       const LevelData* hint = nullptr) {
    auto choice = LevelChoice::Choose(game, config, counter, bonus, hint);
    EXPECT_TRUE(choice.has_value()) << choice.error();
    return choice.value_or(LevelChoice{});
}

}  // namespace

TEST(LevelChoice, TutorialLevelsWithGuidance) {
    const GameConfig config = SmallConfig();
    Game game;
    game.isHaveTutorial = true;
    const LevelData hint = LevelGenerator::SimpleGenerateLevel(1, 3, 4);

    // A stored hint is passed on purpose: the guided tutorial has to win over it.
    const LevelChoice first = MustChoose(game, config, 0, false, &hint);
    EXPECT_EQ(first.source, LevelChoice::Source::Tutorial);
    EXPECT_TRUE(first.isTutorial);
    EXPECT_EQ(first.tutIndex, 1);
    EXPECT_EQ(first.level, config.listLevelTutorial.data[0]);

    const LevelChoice second = MustChoose(game, config, 1);
    // The second tutorial level has index 3, not 2, so the index can't be derived by adding one to
    // the counter.
    EXPECT_EQ(second.tutIndex, 3);
    EXPECT_EQ(second.level, config.listLevelTutorial.data[1]);

    const LevelChoice after = MustChoose(game, config, 2);
    EXPECT_FALSE(after.isTutorial);
    EXPECT_EQ(after.source, LevelChoice::Source::Generated);
}

TEST(LevelChoice, DifficultyTableLevels) {
    const GameConfig config = SmallConfig();
    Game game;
    game.isDifficultyBSP = true;

    // With isHaveTutorial off, the board still comes from the tutorial list but is not marked as
    // guided.
    const LevelChoice unguided = MustChoose(game, config, 1);
    EXPECT_EQ(unguided.source, LevelChoice::Source::Tutorial);
    EXPECT_FALSE(unguided.isTutorial);
    EXPECT_EQ(unguided.level, config.listLevelTutorial.data[1]);

    const LevelChoice generated = MustChoose(game, config, 2);
    EXPECT_EQ(generated.numberColor, 6);
    EXPECT_EQ(generated.level, LevelGenerator::SimpleGenerateValidLevel(2, 6, 4));
    EXPECT_EQ(MustChoose(game, config, 3).numberColor, 8);  // level 4, a multiple of the period

    game.difficultyVersion = 7;
    EXPECT_EQ(MustChoose(game, config, 5).numberColor, 9);
}

TEST(LevelChoice, FixedColourRuleWithoutTheTable) {
    const GameConfig config = SmallConfig();
    const Game game;
    struct Case {
        int counter, colours;
    };
    // The counters sit on both sides of each step: 4 still has 3 colours and 5 has 5, then 49 has
    // 5 and 50 has 7. Both flags are off, so even counter 0 is generated although the
    // configuration has tutorial levels.
    for (const Case c : {Case{0, 3}, Case{4, 3}, Case{5, 5}, Case{49, 5}, Case{50, 7}, Case{4000, 7}}) {
        const LevelChoice choice = MustChoose(game, config, c.counter);
        EXPECT_EQ(choice.numberColor, c.colours) << c.counter;
        EXPECT_EQ(choice.level, LevelGenerator::SimpleGenerateValidLevel(c.counter, c.colours, 4));
    }
}

TEST(LevelChoice, StoredHintReplacesAGeneratedLevel) {
    const GameConfig config = SmallConfig();
    Game game;
    // Four colours, whereas counter 10 would generate five, so the two boards can't be confused.
    const LevelData hint = LevelGenerator::SimpleGenerateLevel(77, 4, 4);
    const LevelChoice choice = MustChoose(game, config, 10, false, &hint);
    EXPECT_EQ(choice.source, LevelChoice::Source::LevelHint);
    EXPECT_EQ(choice.level, hint);
}

TEST(LevelChoice, HiddenLayerLevels) {
    Game game;
    for (const int level : {5, 10, 15}) {
        EXPECT_TRUE(LevelChoice::IsHiddenLayerLevel(game, level)) << level;
    }
    for (const int level : {1, 8, 11}) {
        EXPECT_FALSE(LevelChoice::IsHiddenLayerLevel(game, level)) << level;
    }
    game.blankSortBossLevelSpacingV1 = true;
    // With this flag the hidden levels start at 5 and come every 3 levels, so 10 and 15 no longer
    // qualify.
    for (const int level : {5, 8, 11, 14}) {
        EXPECT_TRUE(LevelChoice::IsHiddenLayerLevel(game, level)) << level;
    }
    for (const int level : {2, 10, 15}) {
        EXPECT_FALSE(LevelChoice::IsHiddenLayerLevel(game, level)) << level;
    }
    LevelChoice::PrepareFlags(game, 7, false);
    EXPECT_TRUE(game.isEnableBlindMode);
    // Counter 8 is level 9, an ordinary level, so the flag set for level 8 must be cleared again.
    LevelChoice::PrepareFlags(game, 8, false);
    EXPECT_FALSE(game.isEnableBlindMode);
}

TEST(LevelChoice, BonusLevelsUseTheirTubeSize) {
    const GameConfig config = SmallConfig();
    Game game;
    int fiveLayerCounter = -1;
    // The drawn size depends on the counter, so this searches for the first one that gives 5. The
    // loop stops right there, which leaves `game` with the flags that the Choose call below needs.
    for (int counter = 5; counter < 200 && fiveLayerCounter < 0; counter += 5) {
        LevelChoice::PrepareFlags(game, counter, true);
        if (game.bonusLevelTubeSize == 5) {
            fiveLayerCounter = counter;
        }
    }
    ASSERT_GE(fiveLayerCounter, 0);
    const LevelChoice choice = MustChoose(game, config, fiveLayerCounter, true);
    EXPECT_EQ(choice.tubeSize, 5);
    for (const TubeData& tube : choice.level.tubes) {
        EXPECT_EQ(tube.liquids.size(), 5u);
    }
    // Outside a bonus level the drawn size is ignored.
    EXPECT_EQ(MustChoose(game, config, fiveLayerCounter, false).tubeSize, 4);
}

TEST(LevelChoice, ConfigurationErrorsAreReported) {
    GameConfig config = SmallConfig();
    Game game;
    game.isDifficultyBSP = true;
    // The only row starts at level 10, but counter 4 is level 5, so no row applies. The table is
    // consulted only because isDifficultyBSP is on.
    config.difficultyConfigV3 = {{5, 10, 0, 0}};
    auto choice = LevelChoice::Choose(game, config, 4, false, nullptr);
    EXPECT_FALSE(choice.has_value());
    EXPECT_NE(choice.error().find("no difficulty row"), std::string::npos) << choice.error();

    // This row does apply to level 5, so the refusal comes from its colour count, one above the 13
    // that the loader still accepts.
    config.difficultyConfigV3 = {{14, 1, 0, 0}};
    choice = LevelChoice::Choose(game, config, 4, false, nullptr);
    EXPECT_FALSE(choice.has_value());
    EXPECT_NE(choice.error().find("14 colours"), std::string::npos) << choice.error();
}
