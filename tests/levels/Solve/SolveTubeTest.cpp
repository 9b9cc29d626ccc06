/*
 * Checks how a tube's ball list, capacity, completion size and hidden count decide what it reports
 * and how much can be poured from it. The tube tests set the fields of a Tube directly and query
 * it, while the board tests pass a LevelData and a BoardShape through SolveBoard::Load and look at
 * the loaded tubes or at the error text. A level lists a tube's balls top first but a Tube stores
 * them bottom first, so the two kinds of test write the same stack in opposite orders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/Solve/SolveBoard.h"
#include "levels/Solve/Tube.h"
#include "platform/Log.h"
#include "tests/levels/Solve/SolveTestBoards.h"
#include "tests/support/LogCapture.h"

using namespace Orlix;

using Orlix::Solve::BoardShape;
using Orlix::Solve::SolveBoard;
using Orlix::Solve::Tube;

namespace {

// Writes the ball list without going through AddBall, so the setup itself can't log an overfull
// tube. The last value is the top ball.
Tube Make(int size, std::vector<int> balls) {
    Tube tube(0, size);
    tube.balls = std::move(balls);
    return tube;
}

}  // namespace

// Expected answers for one stack. An empty tube reports top 0, the same as a real colour 0, so
// countTop is what tells them apart. second is the ball directly under the top, even when it has
// the same colour, and -1 when there are fewer than two balls.
struct TubeCase {
    int size;
    std::vector<int> balls;
    int top, second, countTop;
    bool solve, sameColor, overHalf, haveSlot;
    int slotRemain;
};

TEST(SolveTube, QueriesFollowTheBallsAndCapacity) {
    // In {3, 0, 3, 3} the 0 ends the top run, so countTop is 2 although three balls share the
    // colour, and the tube is full without being solved. An empty tube counts as solved and as one
    // colour. Three of 4 or two of 3 is over half, two of 5 is not.
    const TubeCase cases[] = {
        {4, {}, 0, -1, 0, true, true, false, true, 4},
        {4, {2}, 2, -1, 1, false, true, false, true, 3},
        {4, {1, 2, 2}, 2, 2, 2, false, false, true, true, 1},
        {4, {3, 3, 3, 3}, 3, 3, 4, true, true, true, false, 0},
        {4, {3, 0, 3, 3}, 3, 3, 2, false, false, true, false, 0},
        {3, {1, 1}, 1, 1, 2, false, true, true, true, 1},
        {3, {1, 1, 1}, 1, 1, 3, true, true, true, false, 0},
        {5, {0, 0, 0, 0}, 0, 0, 4, false, true, true, true, 1},
        {5, {4, 4}, 4, 4, 2, false, true, false, true, 3},
    };
    for (const TubeCase& c : cases) {
        const Tube tube = Make(c.size, c.balls);
        SCOPED_TRACE(testing::Message() << "size " << c.size << " balls " << testing::PrintToString(c.balls));
        EXPECT_EQ(tube.GetTopColor(), c.top);
        EXPECT_EQ(tube.GetSecondColor(), c.second);
        EXPECT_EQ(tube.CountTopBall(), c.countTop);
        EXPECT_EQ(tube.IsSolve(), c.solve);
        EXPECT_EQ(tube.IsSameColor(), c.sameColor);
        EXPECT_EQ(tube.IsOverHalfSize(), c.overHalf);
        EXPECT_EQ(tube.IsHaveSlot(), c.haveSlot);
        EXPECT_EQ(tube.SlotRemain(), c.slotRemain);
    }
}

TEST(SolveTube, CompletionFollowsTheGameRuleWithTheMinorTubeFeature) {
    // With the minor-tube feature the game completes tubes at 4 layers whatever their size.
    Tube minor(0, 2, 4);
    // Two equal balls fill this tube of size 2 but stay below its completion size of 4, so it is
    // not solved. Being empty still counts as solved.
    minor.balls = {1, 1};
    EXPECT_FALSE(minor.IsSolve());
    minor.balls.clear();
    EXPECT_TRUE(minor.IsSolve());
}

TEST(SolveTube, InfoStringsAndStateKey) {
    // The string has one letter per ball from the bottom up, with colour 0 as 'a', so {0, 0, 1}
    // gives "aab". Swapping the order of the stack therefore changes the key.
    EXPECT_EQ(Make(4, {0, 0, 1}).GetInfoString(), "aab");
    EXPECT_EQ(Make(4, {}).GetInfoString(), "");
    EXPECT_EQ(Make(4, {1, 1, 0}).GetInfoString(), "bba");
    EXPECT_TRUE(Make(4, {2, 2}).IsSameColor(2));
    EXPECT_FALSE(Make(4, {2, 2}).IsSameColor(1));
    // With no ball to disagree, an empty tube matches whatever colour is asked for.
    EXPECT_TRUE(Make(4, {}).IsSameColor(7));
}

TEST(SolveTube, MisuseOnlyLogs) {
    testing_support::LogCapture log;
    Tube tube = Make(2, {1, 1});
    // The limit is reported but not enforced: the third ball still lands in a tube of size 2. Code
    // that pours has to check for room first.
    tube.AddBall(2);
    EXPECT_EQ(tube.balls, (std::vector<int>{1, 1, 2}));
    Tube empty = Make(2, {});
    empty.RemoveBall();
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"add ball more than tube size", "remove ball on empty tube"}));
}

TEST(SolveBoardLoad, TubesGetBoardOrderCapacitiesAndBottomFirstBalls) {
    LevelData level;
    level.numberTube = 4;
    // Listed top first, {2, 1, 0} is stored as {0, 1, 2} with 2 on top. Two tubes are listed and
    // numberTube is 4, so the last two are added empty.
    level.tubes = {TubeData{{2, 1, 0}}, TubeData{{3}}};
    auto loaded = SolveBoard::Load(level, BoardShape{{4, 5, 3, 2}, false});
    ASSERT_TRUE(loaded) << loaded.error();
    std::vector<Tube> tubes = *loaded;
    ASSERT_EQ(tubes.size(), 4u);
    EXPECT_EQ(tubes[0].balls, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(tubes[0].GetTopColor(), 2);
    EXPECT_EQ(tubes[1].balls, (std::vector<int>{3}));
    EXPECT_TRUE(tubes[2].IsEmpty());
    EXPECT_TRUE(tubes[3].IsEmpty());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tubes[static_cast<std::size_t>(i)].index, i);
    }
    EXPECT_EQ(tubes[1].size, 5);
    EXPECT_EQ(tubes[1].completionSize, 5);
    EXPECT_EQ(tubes[3].size, 2);

    // The flag turns on the minor-tube rule: the tube of capacity 2 now completes at 4, where
    // without the flag the completion size followed the capacity. An empty shape, as in the next
    // load, gives capacity 4.
    loaded = SolveBoard::Load(level, BoardShape{{4, 4, 4, 2}, true});
    ASSERT_TRUE(loaded);
    EXPECT_EQ((*loaded)[3].completionSize, 4);
    loaded = SolveBoard::Load(level, {});
    ASSERT_TRUE(loaded);
    EXPECT_EQ((*loaded)[1].size, 4);
}

TEST(SolveBoardLoad, MoreListedTubesThanNumberTubeStillLoad) {
    LevelData level;
    level.numberTube = 1;
    level.tubes = {TubeData{{1}}, TubeData{{1}}};
    EXPECT_EQ(solvetest::LoadTubes(level).size(), 2u);
}

TEST(SolveBoardLoad, ImpossibleBoardsAreRefusedWithAReason) {
    struct Case {
        const char* what;
        LevelData level;
        std::vector<int> capacities;
    };
    // Fifteen dealt tubes and the extra one are the most a board holds.
    LevelData seventeen;
    seventeen.numberTube = 17;
    // Each label is also searched for in the error text, so a row passes when the board is refused
    // for its own reason and not for another one.
    const Case cases[] = {
        {"tubes", seventeen, {}},
        {"capacity is 4", solvetest::MakeLevel({{1, 1, 1, 1, 1}}), {}},
        {"capacity is 3", solvetest::MakeLevel({{1, 1, 1, 1}}), {3}},
        {"colour id -1", solvetest::MakeLevel({{1, -1}}), {}},
        {"colour id 128", solvetest::MakeLevel({{128}}), {}},
        {"capacities were given", solvetest::MakeLevel({{1}, {}}), {4}},
        {"capacity 0", solvetest::MakeLevel({{}}), {0}},
        {"capacity 17", solvetest::MakeLevel({{}}), {17}},
    };
    for (const Case& c : cases) {
        const auto tubes = SolveBoard::Load(c.level, BoardShape{c.capacities, false});
        EXPECT_FALSE(tubes) << c.what;
        EXPECT_NE(tubes.error().find(c.what), std::string::npos) << tubes.error();
    }
}

TEST(SolveTube, HiddenLayersLimitThePourAndComeToLightAsTheRuleSays) {
    struct Case {
        const char* what;
        std::vector<int> balls;  // bottom first
        int hidden;
        bool oneAtATime;
        int pour;         // CountPourBall
        int hiddenAfter;  // after that many are poured out and the reveal has run
    };
    // hidden counts covered layers from the bottom, and a pour takes the visible part of the top
    // run. With {1, 2, 2} and 2 hidden, one 2 is visible, so the pour is 1; the covered 2 is then
    // on top and is revealed, leaving 1 hidden.
    const Case cases[] = {
        {"nothing hidden: the whole run", {1, 2, 2}, 0, false, 2, 0},
        {"a hidden red under the red top stays", {1, 2, 2}, 2, false, 1, 1},
        {"the hidden top run comes to light", {1, 2, 2, 3}, 3, false, 1, 1},
        {"one at a time", {1, 2, 2, 3}, 3, true, 1, 2},
        {"layers poured on the covers go first", {1, 2, 3, 3}, 2, false, 2, 1},
        {"nothing to reveal while visible layers remain", {1, 2, 3, 4, 4}, 2, false, 2, 2},
    };
    for (const Case& c : cases) {
        Tube tube = Make(5, c.balls);
        tube.hidden = c.hidden;
        EXPECT_EQ(tube.CountPourBall(), c.pour) << c.what;
        for (int i = 0; i < c.pour; ++i) {
            tube.RemoveBall();
        }
        // The reveal looks at what is left on top, so it has to run after the balls are removed.
        tube.RevealAfterPour(Orlix::Solve::RevealRule{c.oneAtATime, false});
        EXPECT_EQ(tube.hidden, c.hiddenAfter) << c.what;
    }
}

TEST(SolveBoardLoad, HiddenLayersStayBelowTheTopAndNeedRoomForTheirMark) {
    BoardShape shape{{4, 4, 4}};
    // Out-of-range counts are clamped: 5 on a tube of two balls becomes 1, and -1 on the empty
    // tube becomes 0.
    shape.hiddenLayers = {3, 5, -1};
    const auto tubes = SolveBoard::Load(solvetest::MakeLevel({{0, 1, 2, 0}, {1, 2}, {}}), shape);
    ASSERT_TRUE(tubes);
    EXPECT_EQ((*tubes)[0].hidden, 3);
    EXPECT_EQ((*tubes)[1].hidden, 1);  // never the top layer
    EXPECT_EQ((*tubes)[2].hidden, 0);  // an empty tube hides nothing

    // Two counts for three tubes are refused; a list that isn't empty needs one entry per tube.
    shape.hiddenLayers = {1, 1};
    EXPECT_FALSE(SolveBoard::Load(solvetest::MakeLevel({{0, 1, 2, 0}, {1, 2}, {}}), shape));
    // Colour 127 leaves no room for the hidden mark.
    shape.hiddenLayers = {1, 0, 0};
    EXPECT_FALSE(SolveBoard::Load(solvetest::MakeLevel({{0, 127}, {1, 2}, {}}), shape));
    // An empty list means nothing is hidden, and then colour 127 loads.
    shape.hiddenLayers.clear();
    EXPECT_TRUE(SolveBoard::Load(solvetest::MakeLevel({{0, 127}, {1, 2}, {}}), shape));
}
