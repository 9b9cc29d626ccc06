/*
 * Tests the rules behind a tube: what it holds, how many layers a pour takes, which colour it
 * accepts, when it is complete and which layers are hidden. Tubes are bare components without
 * prefab or skin, so results are read from the colour list, the counters and the layers() records,
 * not from images. Most checks follow the call directly; the reveal tests run frames, because the
 * counter changes at once while the cover fades. HiddenLayerTest adds blind mode to the basic
 * fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/Game.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/Pool.h"
#include "gameplay/StepData.h"
#include "gameplay/Tube.h"
#include "tests/support/LogCapture.h"

using namespace Orlix;

namespace {

using Orlix::Tube;
using Layers = std::vector<int>;

constexpr int R = 0;  // 0 is an ordinary colour
constexpr int B = 1;
constexpr int G = 2;
constexpr int Y = 3;

const engine::Color kBlind{0.2f, 0.2f, 0.3f, 1.0f};

// Layers in tests are written bottom first, as the tube keeps them; Init takes them top first.
Layers TopFirst(Layers bottomFirst) {
    return Layers(bottomFirst.rbegin(), bottomFirst.rend());
}

class TubeTest : public ::testing::Test {
protected:
    TubeTest() {
        Orlix::Pool::ClearAll();
        m_Engine = std::make_unique<engine::Engine>();
        m_ColorData.blindColor = kBlind;
    }
    ~TubeTest() override {
        m_Engine.reset();
        Orlix::Pool::ClearAll();
    }

    // The fixture puts no Game in the pool, so it relies on Get to supply one after ClearAll, and
    // to give the same object each time so that flags set through it last.
    Orlix::Game& game() { return *Orlix::Pool::Get<Orlix::Game>(); }

    Tube* MakeTube(int capacity, Layers bottomFirst, int id = 0) {
        auto* tube = m_Engine->scene().CreateObject("Tube" + std::to_string(id))->AddComponent<Tube>();
        tube->Init(capacity, 100.0f, m_ColorData, TopFirst(std::move(bottomFirst)), nullptr, nullptr,
                   AnimationData{}, id, true, true);
        return tube;
    }
    void Seconds(float seconds) {
        // The cast cuts fractions off and the extra frame makes up for it, so at least the asked
        // time passes: 0.25 s runs 16 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 1; ++i) {
            m_Engine->Frame();
        }
    }

    ColorData m_ColorData;
    std::unique_ptr<engine::Engine> m_Engine;
};

TEST_F(TubeTest, InitTurnsTheTopFirstListIntoBottomFirstLayers) {
    Tube* tube = MakeTube(4, {3, 5});
    EXPECT_EQ(tube->ListColorId(), (Layers{3, 5}));
    EXPECT_EQ(tube->TopLiquidColorId(), 5);
    EXPECT_EQ(tube->colorLiquidInComing(), 5);
    EXPECT_EQ(tube->layers().size(), 4u);
    // Undo data keeps the colours top first, the order Init takes, and so the reverse of
    // ListColorId.
    EXPECT_EQ(tube->GetTubeData(), (TubeUndoData{0, {5, 3}}));

    tube->Init(4, 100.0f, m_ColorData, {}, nullptr, nullptr, AnimationData{}, 2, false, true);
    EXPECT_EQ(tube->liquidCount(), 0);
    // 0 is also the id of R, so the top colour alone cannot tell an empty tube from a red one;
    // liquidCount can. The incoming colour uses -1 for none.
    EXPECT_EQ(tube->TopLiquidColorId(), 0);
    EXPECT_EQ(tube->colorLiquidInComing(), -1);
    EXPECT_EQ(tube->Id(), 2);
    EXPECT_EQ(tube->layers().size(), 4u);  // no new layer records for the same capacity
}

// Layers are placed from the bottom up, so the surplus top one, Y, is lost. The capture must exist
// before MakeTube, since the warning comes from Init.
TEST_F(TubeTest, InitDropsLayersBeyondTheCapacity) {
    testing_support::LogCapture log;
    Tube* tube = MakeTube(3, {R, B, G, Y});
    EXPECT_EQ(tube->ListColorId(), (Layers{R, B, G}));
    EXPECT_EQ(log.Of(platform::LogLevel::Warning).size(), 1u);
}

// `expected` is the smaller of the source's top run and the target's free room, cut to 1 when
// pourAll is off. Three reds over two reds in a tube of 4 give min(3, 2) = 2.
struct PourCase {
    Layers source;
    Layers target;
    int targetCapacity;
    bool pourAll;
    int expected;
};

TEST_F(TubeTest, PourMovesTheTopRunLimitedByTheRoomInTheTarget) {
    const PourCase cases[] = {
        {{B, R, R, R}, {}, 4, true, 3},                                  // whole run into an empty tube
        {{B, R, R, R}, {R, R}, 4, true, 2},                              // room for two: one red stays
        {{B, R, R, R}, {}, 4, false, 1},                                 // one layer at a time
        {{B, R, R, R}, {R, R}, 4, false, 1}, {{R, R}, {R}, 3, true, 2},  // bonus tubes of three
        {{G, R}, {B, R, R, R}, 4, true, 0},                              // full target
    };
    for (const PourCase& c : cases) {
        game().isPourAllWater = c.pourAll;
        Tube* source = MakeTube(4, c.source, 1);
        Tube* target = MakeTube(c.targetCapacity, c.target, 2);
        EXPECT_EQ(source->CountLiquidOut(*target), c.expected);
        // The count is both returned and kept in the source, and the two must agree.
        EXPECT_EQ(source->countLiquidOut(), c.expected);
    }
}

TEST_F(TubeTest, AcceptRuleFollowsTheIncomingColourAndTheRoom) {
    Tube* red = MakeTube(4, {B, R});
    EXPECT_TRUE(red->IsCanTakeLiquid(R));
    EXPECT_FALSE(red->IsCanTakeLiquid(B));
    // Two more reds make four, and a full tube refuses even its own colour.
    red->AddLiquid(R, 2);
    EXPECT_TRUE(red->IsTubeFull());
    EXPECT_FALSE(red->IsCanTakeLiquid(R));

    Tube* empty = MakeTube(4, {});
    for (int colour : {R, B, G}) {
        EXPECT_TRUE(empty->IsCanTakeLiquid(colour));
    }

    // A multi pour of blue is on its way into the empty tube.
    Tube* blueSource = MakeTube(4, {B, B});
    // These two calls stand for the start of a multi pour: the colour is announced and the list
    // filled before anything has flowed. Other colours are refused from then on, while blue still
    // fits.
    empty->SetColorLiquidInComing(blueSource->TopLiquidColorId());
    empty->AddLiquid(B, blueSource->CountLiquidOut(*empty));
    EXPECT_FALSE(empty->IsCanTakeLiquid(R));
    EXPECT_TRUE(empty->IsCanTakeLiquid(B));
    Tube* secondBlue = MakeTube(4, {G, B, B, B});
    // The run is three blues, but 4 - 2 leaves room for two.
    EXPECT_EQ(secondBlue->CountLiquidOut(*empty), 2);  // only the room left after the first pour
    empty->AddLiquid(B, 2);
    EXPECT_FALSE(empty->IsCanTakeLiquid(B));
}

struct CompletionCase {
    const char* name;
    bool minorFeature;
    int levelSize;  // capacity at first load
    int minorSize;  // 0: not the minor tube
    Layers layers;
    bool complete;
};

// A tube is complete when it is empty, or when one colour fills it to the size of its first load.
// A minor tube shrunk from 4 to 2 is thus full with two reds and still not complete; grown back to
// 4 it can be.
TEST_F(TubeTest, CompletionUsesTheLevelsTubeSizeWithTheMinorTubeFeature) {
    const CompletionCase cases[] = {
        {"four reds", false, 4, 0, {R, R, R, R}, true},
        {"three reds", false, 4, 0, {R, R, R}, false},
        {"empty", false, 4, 0, {}, true},
        {"mixed", false, 4, 0, {R, R, B, R}, false},
        {"feature on, normal", true, 4, 0, {R, R, R, R}, true},
        {"feature on, mixed", true, 4, 0, {B, R, R, R}, false},
        {"bonus 3", false, 3, 0, {G, G, G}, true},
        {"bonus 3, feature on", true, 3, 0, {G, G, G}, true},
        {"bonus 3, feature on, mixed", true, 3, 0, {G, B, G}, false},
        {"bonus 5, feature on, mixed", true, 5, 0, {R, R, B, B, R}, false},
        {"bonus 5, feature on, sorted", true, 5, 0, {R, R, R, R, R}, true},
        {"bonus 5, feature on, four", true, 5, 0, {R, R, R, R}, false},
        {"minor 2 of 2", true, 4, 2, {R, R}, false},
        {"minor empty", true, 4, 2, {}, true},
        {"minor full at 4", true, 4, 4, {Y, Y, Y, Y}, true},
        {"minor full at 4, mixed", true, 4, 4, {Y, B, Y, Y}, false},
        {"bonus 3 minor 2", true, 3, 2, {R, R}, false},
        {"bonus 3 minor full", true, 3, 3, {R, R, R}, true},
    };
    for (const CompletionCase& c : cases) {
        game().isHaveMinorTube = c.minorFeature;
        // The tube is loaded empty at the level's size, then resized and then filled: loading it
        // at the minor size would make that the size completion is measured by.
        Tube* tube = MakeTube(c.levelSize, {});
        if (c.minorSize > 0) {
            tube->SetMinorTube(c.minorSize);
        }
        for (int colour : c.layers) {
            tube->AddLiquid(colour, 1);
        }
        EXPECT_EQ(tube->IsComplete(), c.complete) << c.name;
    }
}

// With four reds in the list, a count of 3 is judged as a tube still one short, and a count of 0
// as an empty one, which is complete.
TEST_F(TubeTest, CompletionAfterAnimationCountsOnlyTheGivenBottomLayers) {
    Tube* tube = MakeTube(4, {R, R, R, R});
    EXPECT_TRUE(tube->IsCompleteAfterAnim(4));
    EXPECT_FALSE(tube->IsCompleteAfterAnim(3));
    EXPECT_TRUE(tube->IsCompleteAfterAnim(0));
}

// Shrunk to 1, the tube is full with its single red; grown to 3, it has room again and takes red
// because the layer was kept.
TEST_F(TubeTest, MinorTubeKeepsItsLayersAndGrows) {
    Tube* tube = MakeTube(4, {R});
    tube->SetMinorTube(1);
    EXPECT_TRUE(tube->IsTubeFull());
    EXPECT_EQ(tube->ListColorId(), (Layers{R}));
    tube->SetMinorTube(3);
    EXPECT_TRUE(tube->IsCanTakeLiquid(R));
    EXPECT_EQ(tube->maxLiquidPerTube(), 3);
    EXPECT_TRUE(tube->IsMinorTube());
}

class HiddenLayerTest : public TubeTest {
protected:
    HiddenLayerTest() {
        // The base constructor has already cleared the pool, so these flags last, and they are set
        // before a test body loads its first tube.
        game().isEnableBlindMode = true;
        game().blindMode = 1;
    }
    // Hidden and Clear are not opposites: in the middle of a fade the cover is partly transparent
    // and both answer false.
    static bool Hidden(const Tube& tube, int layer) {
        const auto& l = tube.layers()[static_cast<std::size_t>(layer)];
        return l.coverColor == kBlind && l.labelColor == engine::Color::white();
    }
    static bool Clear(const Tube& tube, int layer) {
        const auto& l = tube.layers()[static_cast<std::size_t>(layer)];
        return l.coverColor.a == 0.0f && l.labelColor.a == 0.0f;
    }
};

// The hidden count at load is the number of layers less one: 3 for four layers, 0 for one and -1
// for an empty tube. With the mode off it is 0.
TEST_F(HiddenLayerTest, FirstLoadHidesAllButTheTopLayer) {
    Tube* tube = MakeTube(4, {Y, R, R, G});
    EXPECT_EQ(tube->countBlindColor(), 3);
    EXPECT_TRUE(Hidden(*tube, 0));
    EXPECT_TRUE(Hidden(*tube, 2));
    EXPECT_TRUE(Clear(*tube, 3));

    EXPECT_EQ(MakeTube(4, {G}, 1)->countBlindColor(), 0);
    EXPECT_TRUE(Clear(*MakeTube(4, {G}, 2), 0));
    EXPECT_EQ(MakeTube(4, {}, 3)->countBlindColor(), -1);

    game().isEnableBlindMode = false;
    Tube* visible = MakeTube(4, {Y, R, R, G}, 4);
    EXPECT_EQ(visible->countBlindColor(), 0);
    EXPECT_TRUE(Clear(*visible, 0));
}

// The run ends at the first cover, so of four reds, three of them hidden, one pours, although the
// target has room for four.
TEST_F(HiddenLayerTest, PourNeverTakesHiddenLayersEvenOfTheSameColour) {
    Tube* tube = MakeTube(4, {R, R, R, R});
    Tube* empty = MakeTube(4, {}, 1);
    EXPECT_EQ(tube->CountLiquidOut(*empty), 1);
}

struct RevealCase {
    int blindMode;
    int hiddenAfter;
    int firstRevealed;  // layers from here up to 2 fade out
};

// Without G the top is a hidden R over another R. Mode 1 opens one of them and leaves 2 hidden;
// mode 2 opens both and leaves only Y.
TEST_F(HiddenLayerTest, RevealUncoversOneLayerOrTheWholeTopRunAfterAFade) {
    for (const RevealCase& c : {RevealCase{1, 2, 2}, RevealCase{2, 1, 1}}) {
        game().blindMode = c.blindMode;
        Tube* tube = MakeTube(4, {Y, R, R, G});
        tube->UnlockBlind();  // the top layer is still visible: nothing to reveal
        EXPECT_EQ(tube->countBlindColor(), 3);

        tube->RemoveTopLiquid();
        tube->UnlockBlind();
        // The counter drops in the call itself, so the rules treat the layer as open while its
        // cover is still fading.
        EXPECT_EQ(tube->countBlindColor(), c.hiddenAfter) << c.blindMode;
        // 16 frames, about 0.27 s, are inside the fade; with the 19 that follow, about 0.58 s, it
        // must be over.
        Seconds(0.25f);
        EXPECT_GT(tube->layers()[2].coverColor.a, 0.0f);  // still fading
        Seconds(0.3f);
        for (int layer = 0; layer < 3; ++layer) {
            EXPECT_EQ(Clear(*tube, layer), layer >= c.firstRevealed) << c.blindMode << " layer " << layer;
            EXPECT_EQ(Hidden(*tube, layer), layer < c.firstRevealed) << c.blindMode << " layer " << layer;
        }
    }
}

// The four colours all differ and the top layer is still there, so this reveal depends neither on
// runs nor on a pour.
TEST_F(HiddenLayerTest, RevealAllUncoversEveryHiddenLayer) {
    Tube* tube = MakeTube(4, {Y, R, B, G});
    tube->UnlockAllBlind();
    EXPECT_EQ(tube->countBlindColor(), 0);
    Seconds(0.6f);
    for (int layer = 0; layer < 4; ++layer) {
        EXPECT_TRUE(Clear(*tube, layer)) << layer;
    }
}

// Only Y is hidden at load. The count is taken from the bottom, so layers added above do not
// change it, and the three open reds pour as one run.
TEST_F(HiddenLayerTest, LayersPouredOnTopOfHiddenOnesStayVisible) {
    Tube* tube = MakeTube(4, {Y, R});
    tube->AddLiquid(R, 2);
    EXPECT_EQ(tube->countBlindColor(), 1);
    EXPECT_TRUE(Clear(*tube, 2));
    Tube* empty = MakeTube(4, {}, 1);
    EXPECT_EQ(tube->CountLiquidOut(*empty), 3);
}

// Undo restores colours, not secrets: B was opened after G left, and it stays open once G is back
// on top, so 2 layers remain hidden instead of 3.
TEST_F(HiddenLayerTest, RestoreBringsTheLayersBackButKeepsTheCovers) {
    Tube* tube = MakeTube(4, {Y, R, B, G});
    Tube* other = MakeTube(4, {}, 1);
    // The step takes its own record of both tubes here, top first and with their ids, so the
    // changes below do not reach it.
    const StepData step(*tube, *other);
    EXPECT_EQ(step.tubeDatas, (std::vector<TubeUndoData>{{0, {G, B, R, Y}}, {1, {}}}));

    tube->RemoveTopLiquid();
    tube->UnlockBlind();
    // The fade has to finish first, or the Clear check on layer 2 at the end would meet a cover
    // that is partly there.
    Seconds(0.6f);
    ASSERT_EQ(tube->countBlindColor(), 2);

    tube->SetUndoData(step.tubeDatas[0]);
    EXPECT_EQ(tube->ListColorId(), (Layers{Y, R, B, G}));
    EXPECT_EQ(tube->colorLiquidInComing(), G);
    EXPECT_EQ(tube->countBlindColor(), 2);
    EXPECT_TRUE(Hidden(*tube, 1));
    EXPECT_TRUE(Clear(*tube, 2));
    EXPECT_EQ(tube->maxLiquidPerTube(), 4);
    EXPECT_EQ(tube->Id(), 0);
}

}  // namespace
