// The tube's contents and rules on their own: no scene, no engine, one table per rule.
#include <gtest/gtest.h>

#include <vector>

#include "config/Game.h"
#include "gameplay/tube/TubeModel.h"

namespace {

using Orlix::TubeModel;

// Builds a tube from a list written as the player sees it, top layer first. The last two steps
// read what came before: ResetMinorTube takes the current capacity as the level's tube size, and
// ResetColorInComing derives the incoming colour from the layers, so both have to follow the
// setters.
TubeModel Make(std::vector<int> topFirst, int capacity = 4) {
    TubeModel model;
    model.SetCapacity(capacity);
    model.SetLayersTopFirst(topFirst);
    model.ResetMinorTube();
    model.ResetColorInComing();
    return model;
}

// Blind mode's switch is derived from its number, so a test can't hide layers with the switch off.
Orlix::Game Flags(bool pourAll = true, int blindMode = 0, bool minorTube = false) {
    Orlix::Game game;
    game.isPourAllWater = pourAll;
    game.blindMode = blindMode;
    game.isEnableBlindMode = blindMode > 0;
    game.isHaveMinorTube = minorTube;
    return game;
}

// After Add the bottom-first list is 1, 2, 3, 7, and the undo snapshot reads it backwards. The two
// removals take 7 and 3, which leaves 2 on top. On an empty tube RemoveTop does nothing and
// TopColor answers 0.
TEST(TubeModel, LayersAreKeptBottomFirstAndSnapshotTopFirst) {
    TubeModel model = Make({3, 2, 1});
    model.SetId(5);
    EXPECT_EQ(model.Layers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(model.TopColor(), 3);
    model.Add(7, 1);
    EXPECT_EQ(model.UndoData().colors, (std::vector<int>{7, 3, 2, 1}));
    EXPECT_EQ(model.UndoData().id, 5);
    model.RemoveTop();
    model.RemoveTop();
    EXPECT_EQ(model.TopColor(), 2);
    TubeModel empty = Make({});
    empty.RemoveTop();
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.TopColor(), 0);
}

// The incoming colour outranks the layers: a tube showing 2 with 5 on its way takes 5 and refuses
// 2. With -1 on an empty tube no colour is fixed yet, so 9 is accepted.
TEST(TubeModel, AcceptRule) {
    const struct {
        std::vector<int> topFirst;
        int incoming;  // -2: as reset from the layers
        int color;
        bool accepts;
    } cases[] = {
        {{}, -2, 3, true},             // empty takes any colour
        {{2, 1}, -2, 2, true},         // the top colour
        {{2, 1}, -2, 1, false},        // another colour
        {{2, 2, 2, 2}, -2, 2, false},  // full
        {{2}, 5, 5, true},             // a pour on its way decides the colour
        {{2}, 5, 2, false},
        {{}, -1, 9, true},
    };
    for (const auto& c : cases) {
        TubeModel model = Make(c.topFirst);
        // -2 is a marker of this table and isn't passed to the model. The override comes after
        // Make, which would otherwise reset it.
        if (c.incoming != -2) {
            model.SetColorInComing(c.incoming);
        }
        EXPECT_EQ(model.IsCanTake(c.color), c.accepts) << c.topFirst.size() << " layers, colour " << c.color;
    }
}

// An empty tube counts as complete. Otherwise the layers must share one colour and reach the right
// number: the tube's own capacity as a rule, the level's tube size when the minor tube is enabled.
// So three layers in a capacity of 5 are complete at a level size of 3, while four in a capacity
// of 4 are not at a level size of 5.
TEST(TubeModel, CompletionRule) {
    const struct {
        std::vector<int> topFirst;
        int capacity;
        bool minorTube;
        int levelTubeSize;
        bool complete;
    } cases[] = {
        {{}, 4, false, 4, true},           {{1, 1, 1}, 4, false, 4, false},
        {{1, 1, 1, 1}, 4, false, 4, true}, {{1, 2, 1, 1}, 4, false, 4, false},
        {{1, 1, 1}, 3, false, 4, true},  // a bonus tube of three
        {{1, 1, 1}, 5, true, 3, true},   // a grown minor tube counts at the level's size
        {{1, 1, 1, 1}, 4, true, 5, false},
    };
    for (const auto& c : cases) {
        TubeModel model = Make(c.topFirst, c.capacity);
        // Set after Make, because ResetMinorTube in there has just made the level size equal to
        // the capacity.
        model.SetLevelTubeSize(c.levelTubeSize);
        EXPECT_EQ(model.IsComplete(Flags(true, 0, c.minorTube)), c.complete)
            << c.topFirst.size() << " layers, capacity " << c.capacity;
    }
    // A multi pour: the list already holds the layers on their way; only the arrived ones count.
    TubeModel arriving = Make({1, 1, 1, 1});
    EXPECT_FALSE(arriving.IsCompleteAfterAnim(3, Flags()));
    EXPECT_TRUE(arriving.IsCompleteAfterAnim(4, Flags()));
}

// The smallest limit wins. Three layers of 1 lie on top of the source, but a target holding two of
// its four layers has room for two, so the count is 2.
TEST(TubeModel, CountOutIsTheTopRunLimitedByRoomAndHiddenLayers) {
    const struct {
        std::vector<int> source;
        std::vector<int> target;
        bool pourAll;
        int blindMode;
        int count;
    } cases[] = {
        {{1, 1, 1, 2}, {}, true, 0, 3},
        {{1, 1, 1, 2}, {1, 5}, true, 0, 2},  // room for two
        {{1, 1, 1, 2}, {}, false, 0, 1},     // one layer at a time
        {{1, 1, 1, 1}, {}, true, 1, 1},      // three of four hidden
        {{}, {}, true, 0, 0},
    };
    for (const auto& c : cases) {
        TubeModel source = Make(c.source);
        const Orlix::Game game = Flags(c.pourAll, c.blindMode);
        // Hiding has to happen before the count, since hidden layers end the run. With blind mode
        // 0 this call hides nothing.
        source.HideLayers(game);
        TubeModel target = Make(c.target);
        EXPECT_EQ(source.CountOut(target, game), c.count) << c.source.size() << " onto " << c.target.size();
        // CountOut also stores its result, so the later steps of a pour can read the number
        // without the target.
        EXPECT_EQ(source.CountOutStored(), c.count);
    }
}

// Reveal returns positions counted from the bottom, highest first. Here 2, 3, 3, 4 lie at
// positions 0 to 3 and the lower three start hidden. Once the 4 is gone, mode 1 uncovers position
// 2 alone, while mode 2 also uncovers position 1, which has the same colour.
TEST(TubeModel, HiddenLayersRevealFromTheTopWhenEveryRemainingLayerIsHidden) {
    const Orlix::Game oneAtATime = Flags(true, 1);
    TubeModel model = Make({4, 3, 3, 2});
    model.HideLayers(oneAtATime);
    EXPECT_EQ(model.HiddenCount(), 3);
    EXPECT_TRUE(model.Reveal(oneAtATime).empty()) << "the visible top is still there";
    model.RemoveTop();
    EXPECT_EQ(model.Reveal(oneAtATime), (std::vector<int>{2}));
    EXPECT_EQ(model.HiddenCount(), 2);

    const Orlix::Game wholeRun = Flags(true, 2);
    TubeModel run = Make({4, 3, 3, 2});
    run.HideLayers(wholeRun);
    run.RemoveTop();
    EXPECT_EQ(run.Reveal(wholeRun), (std::vector<int>{2, 1}));
    // Two layers leave at once: the cover above the new top goes first.
    TubeModel skipped = Make({4, 3, 3, 2});
    skipped.HideLayers(wholeRun);
    skipped.RemoveTop();
    skipped.RemoveTop();
    skipped.RemoveTop();
    // Only position 0 still has a layer, yet 2 and 1 are returned too: a cover stays counted after
    // its layer has left, until Reveal reports it. Nothing is then left for RevealAll.
    EXPECT_EQ(skipped.Reveal(wholeRun), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(skipped.RevealAll(), std::vector<int>{});
    TubeModel all = Make({4, 3, 3, 2});
    all.HideLayers(wholeRun);
    EXPECT_EQ(all.RevealAll(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(all.HiddenCount(), 0);

    TubeModel plain = Make({1, 2});
    plain.HideLayers(Flags());
    EXPECT_EQ(plain.HiddenCount(), 0) << "no hidden layers outside hidden-layer mode";
}

// SetMinorTube shrinks the capacity but leaves the level's size at 4. The reset clears the mark
// without restoring the capacity, so the level size becomes 2. A negative capacity is held at 0.
TEST(TubeModel, MinorTubeKeepsItsLayersAndFirstLoadResetsIt) {
    TubeModel model = Make({1, 1});
    model.SetMinorTube(2);
    EXPECT_TRUE(model.IsMinorTube());
    EXPECT_EQ(model.Capacity(), 2);
    EXPECT_EQ(model.Count(), 2);
    EXPECT_EQ(model.LevelTubeSize(), 4);
    model.ResetMinorTube();
    EXPECT_FALSE(model.IsMinorTube());
    EXPECT_EQ(model.LevelTubeSize(), 2);
    model.SetCapacity(-3);
    EXPECT_EQ(model.Capacity(), 0);
}

}  // namespace
