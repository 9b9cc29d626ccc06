/*
 * Checks the level generator from both ends: the boards it deals and the rule that turns some of
 * them away. One group of tests pins down plain deals by exact board, repeatability and colour
 * counts, and another feeds hand-built twelve-tube boards to the acceptance test. The last tests
 * follow the redeal loop, in which a rejected seed is lowered by 9999 and tried again until a deal
 * is accepted or the attempts run out. They read the loop's progress from captured log lines, so
 * the capture has to exist before the generator is called.
 */
#include "levels/LevelGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/Log.h"

using namespace Orlix;

namespace {

// Collects the plain log lines written while it lives (the developer switch is on meanwhile).
class LogCapture {
public:
    // The old switch value is saved in the initialiser list, before the body turns the switch on.
    // The hook holds `this`, so a capture has to stay where it was built.
    LogCapture() : m_WasDeveloper(platform::IsDeveloperLogging()) {
        platform::SetDeveloperLogging(true);
        m_Id = platform::AddLogHook(
            [this](platform::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    // The hook goes first, while `lines` still exists; the switch then returns to its saved value,
    // so later tests see the logging state they started with.
    ~LogCapture() {
        platform::RemoveLogHook(m_Id);
        platform::SetDeveloperLogging(m_WasDeveloper);
    }
    std::vector<std::string> lines;

private:
    bool m_WasDeveloper;
    int m_Id = 0;
};

TubeData Tube(std::vector<int> liquids) {
    return TubeData{std::move(liquids)};
}

// Twelve two-layer tubes: bottoms 0..3 twice and 4..7 once; `sharedTops` of the colours 0..3 are
// on top of exactly two tubes, every other tube has a top colour of its own.
LevelData TwelveTubeBoard(int sharedTops) {
    const std::vector<int> bottoms = {0, 0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7};
    std::vector<int> tops;
    for (int c = 0; c < sharedTops; ++c) {
        tops.push_back(c);
        tops.push_back(c);
    }
    // Filler tops start at 20 to stay clear of the bottom colours 0..7. With two shared tops the
    // list becomes 0, 0, 1, 1, 20, 21 and so on up to 27.
    for (int unique = 20; tops.size() < bottoms.size(); ++unique) {
        tops.push_back(unique);
    }
    LevelData level;
    level.numberTube = 14;
    for (std::size_t i = 0; i < bottoms.size(); ++i) {
        // The top layer comes first in `liquids`, the bottom layer last.
        level.tubes.push_back(Tube({tops[i], bottoms[i]}));
    }
    return level;
}

}  // namespace

TEST(LevelGenerator, SeedOneDealsTheKnownBoard) {
    const LevelData level = LevelGenerator::SimpleGenerateValidLevel(1, 3, 4);
    EXPECT_EQ(level.numberTube, 5);
    ASSERT_EQ(level.tubes.size(), 3u);
    EXPECT_EQ(level.tubes[0].liquids, (std::vector<int>{1, 2, 2, 0}));
    EXPECT_EQ(level.tubes[1].liquids, (std::vector<int>{2, 2, 0, 1}));
    EXPECT_EQ(level.tubes[2].liquids, (std::vector<int>{1, 1, 0, 0}));
}

TEST(LevelGenerator, DealsAreRepeatableFullAndComplete) {
    struct Case {
        int seed, colours, size;
    };
    for (const Case c :
         {Case{0, 3, 4}, Case{17, 5, 4}, Case{-250, 7, 3}, Case{9999, 13, 4}, Case{40, 9, 5}}) {
        const LevelData level = LevelGenerator::SimpleGenerateValidLevel(c.seed, c.colours, c.size);
        EXPECT_EQ(level, LevelGenerator::SimpleGenerateValidLevel(c.seed, c.colours, c.size));
        // Two more tubes are counted than are dealt: the deal lists the filled ones, and the spare
        // two appear in `numberTube` alone.
        EXPECT_EQ(level.numberTube, c.colours + 2);
        ASSERT_EQ(static_cast<int>(level.tubes.size()), c.colours);
        std::map<int, int> perColour;
        for (const TubeData& tube : level.tubes) {
            EXPECT_EQ(static_cast<int>(tube.liquids.size()), c.size);
            for (const int id : tube.liquids) {
                ++perColour[id];
            }
        }
        // Together with the range check below, this proves that every id from 0 to colours - 1
        // occurs; a missing colour cannot hide behind an extra one.
        ASSERT_EQ(static_cast<int>(perColour.size()), c.colours);
        for (const auto& [id, count] : perColour) {
            EXPECT_GE(id, 0);
            EXPECT_LT(id, c.colours);
            EXPECT_EQ(count, c.size);
        }
    }
}

// Exactly two shared top colours cause a rejection; three or four pass again, so the rule is an
// equality and not a threshold.
TEST(LevelGenerator, AcceptanceTestRejectsOnlyTwoSharedColours) {
    EXPECT_TRUE(LevelGenerator::TestLevelValid(TwelveTubeBoard(0)));
    EXPECT_TRUE(LevelGenerator::TestLevelValid(TwelveTubeBoard(1)));
    EXPECT_FALSE(LevelGenerator::TestLevelValid(TwelveTubeBoard(2)));
    EXPECT_TRUE(LevelGenerator::TestLevelValid(TwelveTubeBoard(3)));
    EXPECT_TRUE(LevelGenerator::TestLevelValid(TwelveTubeBoard(4)));

    // Without one of the twice-bottom tubes the bottom pattern no longer holds.
    LevelData eleven = TwelveTubeBoard(2);
    // Removing the first tube leaves colour 0 at the bottom of a single tube, while the
    // two-shared-tops count would otherwise have come from colours 0 and 1.
    eleven.tubes.erase(eleven.tubes.begin());
    EXPECT_TRUE(LevelGenerator::TestLevelValid(eleven));

    // Empty tubes take no part.
    LevelData withEmpty = TwelveTubeBoard(2);
    withEmpty.tubes.push_back(Tube({}));
    EXPECT_FALSE(LevelGenerator::TestLevelValid(withEmpty));
    EXPECT_TRUE(LevelGenerator::TestLevelValid(LevelData{}));
}

// Uses the unfiltered deal, since the validating one would hide a rejection by redealing. Eleven
// colours is the largest case, one tube short of the board size that the rule can reject.
TEST(LevelGenerator, SmallDealsAreNeverRejected) {
    for (int colours = 1; colours < 12; ++colours) {
        for (int seed = 0; seed < 300; ++seed) {
            ASSERT_TRUE(LevelGenerator::TestLevelValid(LevelGenerator::SimpleGenerateLevel(seed, colours, 4)))
                << colours << " colours, seed " << seed;
        }
    }
}

TEST(LevelGenerator, RejectedTwelveTubeDealIsRedealtWithTheNextSeed) {
    int rejected = -1;
    for (int seed = 0; seed < 100000 && rejected < 0; ++seed) {
        // The seed must fail while its successor, 9999 lower, passes. That way exactly one redeal
        // is expected below, with one log line and a known board.
        if (!LevelGenerator::TestLevelValid(LevelGenerator::SimpleGenerateLevel(seed, 12, 4)) &&
            LevelGenerator::TestLevelValid(LevelGenerator::SimpleGenerateLevel(seed - 9999, 12, 4))) {
            rejected = seed;
        }
    }
    ASSERT_GE(rejected, 0) << "no rejected 12-colour deal found";

    LogCapture log;
    const LevelData level = LevelGenerator::SimpleGenerateValidLevel(rejected, 12, 4);
    EXPECT_EQ(level, LevelGenerator::SimpleGenerateLevel(rejected - 9999, 12, 4));
    // Guards against a false pass: if both seeds dealt the same board, the check above would not
    // show that a redeal took place.
    EXPECT_NE(level, LevelGenerator::SimpleGenerateLevel(rejected, 12, 4));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Invalid Level Data " + std::to_string(rejected) + ", Regenerating Count: 0");
}

TEST(LevelGenerator, GivesUpAfterTheLastRedealAndDealsTheFallbackSeed) {
    LogCapture log;
    int tried = 0;
    const LevelData level = LevelGenerator::SimpleGenerateValidLevel(5, 4, 4, [&tried](const LevelData&) {
        ++tried;
        return false;
    });
    // The first deal plus 1000 redeals are put to the predicate. The fallback deal is not, or the
    // count would be 1002.
    EXPECT_EQ(tried, 1001);
    EXPECT_EQ(level, LevelGenerator::SimpleGenerateLevel(100001, 4, 4));
    // One line for each of the 1001 rejections, numbered 0 to 1000, and a closing line whose seed
    // has already been lowered once more, to 5 - 1001 * 9999 = -10008994.
    ASSERT_EQ(log.lines.size(), 1002u);
    EXPECT_EQ(log.lines.front(), "Invalid Level Data 5, Regenerating Count: 0");
    EXPECT_EQ(log.lines[1], "Invalid Level Data -9994, Regenerating Count: 1");
    EXPECT_EQ(log.lines[1000],
              "Invalid Level Data " + std::to_string(5 - 1000 * 9999) + ", Regenerating Count: 1000");
    EXPECT_EQ(log.lines.back(), "SimpleGenerateValidLevel Exceed While: " + std::to_string(5 - 1001 * 9999));
}

TEST(LevelGenerator, SeedChainWrapsInsteadOfOverflowing) {
    LogCapture log;
    int calls = 0;
    // Lowering this seed by 9999 goes 9994 below the smallest 32-bit value. Rejecting only the
    // first deal forces that step exactly once; the test asks that the second deal is reached, not
    // which board it holds.
    LevelGenerator::SimpleGenerateValidLevel(std::numeric_limits<std::int32_t>::min() + 5, 3, 4,
                                             [&calls](const LevelData&) { return ++calls > 1; });
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(calls, 2);
}
