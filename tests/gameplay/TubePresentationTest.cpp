/*
 * Checks what a tube shows once it is set up: layer images, covers, textures, scale, skin
 * geometry, pivots and colours. MakeTube has already run Init and applied skin 0, so a test starts
 * from a finished tube, makes a call or two and reads the result through Liquids(), View() and
 * TubeRect(). Apart from the blind mode test, which runs one frame, the results are read straight
 * after the call, so these setters must take effect at once. Colours go in top first and are read
 * back bottom first.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/TubeImage.h"
#include "tests/gameplay/TubeFixture.h"

namespace tube_test {
namespace {

using TubePresentation = TubeTest;

// Reads the object's own switch, not those of its parents, so a layer under an inactive parent
// still counts as shown.
bool Shown(const engine::Component* c) {
    return c->gameObject()->activeSelf();
}

// {5, 3} puts colour 3 at index 0 and colour 5 at index 1. There is one image per unit of
// capacity, and the images above the liquid are switched off, not absent.
TEST_F(TubePresentation, LayersComeBottomFirstFromATopFirstList) {
    Orlix::Tube* tube = MakeTube({5, 3});
    ASSERT_EQ(tube->Liquids().size(), 4u);
    EXPECT_EQ(tube->ListColorId(), (std::vector<int>{3, 5}));
    EXPECT_TRUE(Shown(tube->Liquids()[0]));
    EXPECT_TRUE(Shown(tube->Liquids()[1]));
    EXPECT_FALSE(Shown(tube->Liquids()[2]));
    EXPECT_FALSE(Shown(tube->Liquids()[3]));
    EXPECT_TRUE(SameColor(tube->Liquids()[0]->color(), colors.colors[3]));
    EXPECT_TRUE(SameColor(tube->Liquids()[1]->color(), colors.colors[5]));
    // Each layer's top edge sits one layer height above the one below it.
    const float bottom = tube->BottomPos();
    EXPECT_FLOAT_EQ(tube->Liquids()[0]->transform()->anchoredPosition().y, bottom + 100.0f);
    EXPECT_FLOAT_EQ(tube->Liquids()[1]->transform()->anchoredPosition().y, bottom + 200.0f);
    // Lower layers are drawn in front of higher ones.
    EXPECT_GT(tube->Liquids()[0]->gameObject()->GetSiblingIndex(),
              tube->Liquids()[1]->gameObject()->GetSiblingIndex());
}

// For an unchanged capacity Init must reuse the four images and hide those above the new single
// layer. Creating them anew would raise the parent's child count and leave the old ones on screen.
TEST_F(TubePresentation, SecondInitMakesNoNewLayerObjects) {
    Orlix::Tube* tube = MakeTube({1, 2, 3});
    engine::GameObject* parent = tube->View().liquidParent->gameObject();
    const int children = parent->childCount();
    tube->Init(4, 100.0f, colors, {4}, nullptr, nullptr, anim, 0, false, true);
    EXPECT_EQ(parent->childCount(), children);
    EXPECT_EQ(tube->Liquids().size(), 4u);
    EXPECT_EQ(tube->ListColorId(), (std::vector<int>{4}));
    EXPECT_FALSE(Shown(tube->Liquids()[1]));
}

TEST_F(TubePresentation, BlindModeCoversEveryLayerButTheTop) {
    // Covers are handed out when a tube is loaded, so the mode must be on before MakeTube.
    game->blindMode = 1;
    game->isEnableBlindMode = true;
    Orlix::Tube* four = MakeTube({1, 2, 3, 4}, -200.0f, 0);
    Orlix::Tube* one = MakeTube({6}, 200.0f, 1);
    Frames(1);
    for (int i = 0; i < 4; ++i) {
        // Index 3 is the top of four layers and stays open; indices 0 to 2 lie beneath it and are
        // covered.
        const float expected = i < 3 ? 1.0f : 0.0f;
        EXPECT_FLOAT_EQ(four->LiquidBlurs()[static_cast<std::size_t>(i)]->color().a, expected) << i;
        EXPECT_FLOAT_EQ(four->BlindLiquidTxt()[static_cast<std::size_t>(i)]->color().a, expected) << i;
    }
    EXPECT_TRUE(SameColor(four->LiquidBlurs()[0]->color(), colors.blindColor));
    EXPECT_EQ(four->BlindLiquidTxt()[0]->text(), "?");
    // A single layer is its own top, so nothing is covered, and the covers of the three empty
    // places must be clear too.
    for (engine::Image* cover : one->LiquidBlurs()) {
        EXPECT_FLOAT_EQ(cover->color().a, 0.0f);
    }
}

TEST_F(TubePresentation, BubbleFillFollowsTheLayerCount) {
    struct Case {
        std::vector<int> layers;
        float fill;
    };
    // The fill is not proportional to the count: four layers give 0.869, not 4 x 0.221 = 0.884.
    // From one to four layers it grows by 0.648, or 0.216 a layer on average.
    for (const Case& c : {Case{{}, 0.0f}, Case{{2}, 0.221f}, Case{{1, 2, 3, 4}, 0.869f}}) {
        Orlix::Tube* tube = MakeTube(c.layers);
        EXPECT_NEAR(tube->View().bubbleMaskImage->fillAmount(), c.fill, 1e-5f) << c.layers.size();
    }
}

TEST_F(TubePresentation, RestingTexturesMarkTheTopOfEachColourRun) {
    game->isHaveIdleAnimation = true;
    game->isHaveIdleAnimationAllLayer = true;
    Orlix::Tube* tube = MakeTube({7, 2, 2});  // bottom first: 2, 2, 7
    tube->SetAllWaterIdle(true);
    // Index 0 has the same colour above it, so it is inside a run. Index 1 ends the run of 2s,
    // index 2 is the single 7, and index 3 is empty.
    EXPECT_TRUE(tube->Liquids()[0]->texture().empty());
    EXPECT_EQ(tube->Liquids()[1]->texture().name, tube->View().waterIdle.name);
    EXPECT_EQ(tube->Liquids()[2]->texture().name, tube->View().waterIdle.name);
    EXPECT_TRUE(tube->Liquids()[3]->texture().empty());
    tube->SetAllWaterIdle(false);
    for (engine::RawImage* layer : tube->Liquids()) {
        EXPECT_TRUE(layer->texture().empty());
    }
    // Without idle animation the resting texture is never shown.
    game->isHaveIdleAnimation = false;
    tube->SetAllWaterIdle(true);
    EXPECT_TRUE(tube->Liquids()[2]->texture().empty());
}

// Skins 0 and 5 stay at 1 whatever the board. The other rows build on each other: 1.3 and 0.845 at
// 8 tubes, times 0.9 and 1.075 at 10 and 13, then times 0.798 and 1.15 at 14. The stream thus
// shrinks as the tube grows.
TEST_F(TubePresentation, ScaleBySkinAndBoardSize) {
    struct Case {
        int skin;
        int tubes;
        float tube;
        float stream;
    };
    for (const Case& c : {Case{0, 14, 1.0f, 1.0f}, Case{5, 3, 1.0f, 1.0f}, Case{6, 8, 1.3f, 0.845f},
                          Case{6, 10, 1.17f, 0.908375084f}, Case{9, 13, 1.17f, 0.908375084f},
                          Case{22, 14, 0.93365991f, 1.04463136f}}) {
        const auto [tubeScale, streamScale] = Orlix::Tube::ScaleForSkin(c.skin, c.tubes);
        EXPECT_FLOAT_EQ(tubeScale, c.tube) << c.skin << " " << c.tubes;
        EXPECT_FLOAT_EQ(streamScale, c.stream) << c.skin << " " << c.tubes;
    }
    Orlix::Tube* tube = MakeTube({1});
    tube->SetScaleTube(6, 10);
    EXPECT_FLOAT_EQ(tube->TubeRect()->localScale().x, 1.17f);
    EXPECT_FLOAT_EQ(tube->View().waterStream->transform()->localScale().y, 0.908375084f);
}

TEST_F(TubePresentation, SkinSetsGeometryPivotsAndRebuildsTheLayers) {
    Orlix::Tube* tube = MakeTube({1, 2});
    // The expected sizes are read from the same catalogue row the tube uses, so new skin data does
    // not break them. The layer height of 75 below is fixed and would need changing along with the
    // data.
    const TubeSkinInfo& row = Orlix::Pool::Get<GameResources>()->GetTubeSkinConfig(7).GetTubeInfo(4, false);
    tube->SetTubeSkin(7, 4, false);
    EXPECT_EQ(tube->TubeRect()->sizeDelta(), row.skin.rect.sizeDelta);
    EXPECT_EQ(tube->View().tubeBot->anchoredPosition(), row.tubeBot.anchoredPosition);
    const float w = row.skin.rect.sizeDelta.x;
    const float h = row.skin.rect.sizeDelta.y;
    // A pivot is a fraction of the rectangle: half the mouth's width, left of the centre. A mouth
    // 80 wide on a tube 100 wide would give 0.5 - 0.4 = 0.1.
    EXPECT_FLOAT_EQ(tube->PivotLeft().x, 0.5f - row.tubeTop.sizeDelta.x / w * 0.5f);
    EXPECT_FLOAT_EQ(tube->PivotRight().y, row.tubeTop.anchoredPosition.y / h);
    // The skin's layer height (75 for skin 7) is used for the rebuild, keeping the colours.
    EXPECT_FLOAT_EQ(tube->liquidHeight(), 75.0f);
    EXPECT_EQ(tube->ListColorId(), (std::vector<int>{2, 1}));
    // Two layers of 75 put the upper edge at 150; the 100 given to Init would have put it at 200.
    EXPECT_FLOAT_EQ(tube->Liquids()[1]->transform()->anchoredPosition().y, tube->BottomPos() + 150.0f);
    // The lip corners sit at the mouth's edges, as children of tubeTop.
    EXPECT_EQ(tube->TubeTopLeft()->parent(), tube->View().tubeTop);
    EXPECT_FLOAT_EQ(tube->TubeTopRight()->anchoredPosition().x, tube->View().tubeBot->sizeDelta().x / 2.0f);
}

TEST_F(TubePresentation, PivotChangeKeepsTheTubeInPlaceAndAnchorPointsFollowThePivot) {
    Orlix::Tube* tube = MakeTube({1}, 120.0f);
    engine::RectTransform* rect = tube->TubeRect();
    // With the tube turned, the shift that makes up for a new pivot has to be turned as well. A
    // plain size offset would pass upright and move the corners here.
    rect->SetLocalRotation(30.0f);
    const auto before = rect->GetWorldCorners();
    Orlix::Tube::SetPivot(rect, {0.1f, 0.95f});
    const auto after = rect->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(before[static_cast<std::size_t>(i)].x, after[static_cast<std::size_t>(i)].x, 1e-3f);
        EXPECT_NEAR(before[static_cast<std::size_t>(i)].y, after[static_cast<std::size_t>(i)].y, 1e-3f);
    }
    Orlix::Tube::SetPivot(nullptr, {0.0f, 0.0f});  // no rectangle: nothing
    rect->SetLocalRotation(0.0f);
    // Upright and back on the default pivot, the points can be checked with plain offsets: the
    // centre is the anchored position itself, and {0, 1} lies half a width left and half a height
    // up.
    Orlix::Tube::SetPivot(rect, Orlix::Tube::DEFAULT_PIVOT);
    const engine::Vector2 size = rect->sizeDelta();
    EXPECT_EQ(tube->GetAnchorPos({0.5f, 0.5f}), rect->anchoredPosition());
    EXPECT_FLOAT_EQ(tube->GetAnchorPos({0.0f, 1.0f}).x, rect->anchoredPosition().x - size.x / 2.0f);
    EXPECT_FLOAT_EQ(tube->GetAnchorPos({0.0f, 1.0f}).y, rect->anchoredPosition().y + size.y / 2.0f);
}

TEST_F(TubePresentation, SecondWaterLayerColourIsLessSaturated) {
    const engine::Color c = Orlix::Tube::GetWaterInBGColor({1.0f, 0.0f, 0.0f, 0.5f});
    EXPECT_NEAR(c.r, 1.0f, 1e-5f);
    EXPECT_NEAR(c.g, 0.3f, 1e-5f);
    EXPECT_NEAR(c.b, 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    const engine::Color grey = Orlix::Tube::GetWaterInBGColor({0.4f, 0.4f, 0.4f, 1.0f});
    EXPECT_NEAR(grey.g, 0.4f, 1e-5f);
}

TEST_F(TubePresentation, HighlightDimsGlassAndPedestal) {
    Orlix::Tube* tube = MakeTube({1});
    tube->HighLightTube(false);
    EXPECT_EQ(tube->View().tubeImage->tube->color(), engine::Color::black().WithAlpha(0.4f));
    tube->HighLightTube(true);
    EXPECT_EQ(tube->View().tubeImage->tube->color(), engine::Color::white());
}

TEST_F(TubePresentation, StreamAndBubblesFollowTheirFlags) {
    Orlix::Tube* tube = MakeTube({1});
    tube->ShowWaterStream(true);
    EXPECT_TRUE(Shown(tube->View().waterStream));
    EXPECT_FALSE(Shown(tube->View().waterStreamFade));
    // The flag is read at the call, so a tube that already shows one stream must switch it off
    // when it shows the other.
    game->isSplitItRight = true;
    tube->ShowWaterStream(true);
    EXPECT_FALSE(Shown(tube->View().waterStream));
    EXPECT_TRUE(Shown(tube->View().waterStreamFade));
    tube->SetActiveBubble(true);
    // Asking for bubbles does nothing while the feature flag is off.
    EXPECT_FALSE(Shown(tube->View().bubbleMaskImage));
    game->isHaveBubbleTube = true;
    tube->SetActiveBubble(true);
    EXPECT_TRUE(Shown(tube->View().bubbleMaskImage));
}

}  // namespace
}  // namespace tube_test

namespace tube_test {
namespace {

// MakeTube has applied the row for size 4; SetMinorTube swaps it for the row of size 2 in the same
// skin, lowers the capacity and keeps the layer already inside.
TEST_F(TubePresentation, MinorTubeTakesTheSkinRowOfItsSize) {
    game->isHaveMinorTube = true;
    Orlix::Tube* tube = MakeTube({3});
    tube->SetMinorTube(2);
    const TubeSkinInfo& row = Orlix::Pool::Get<GameResources>()->GetTubeSkinConfig(0).GetTubeInfo(2, false);
    EXPECT_EQ(tube->TubeRect()->sizeDelta(), row.skin.rect.sizeDelta);
    EXPECT_EQ(tube->maxLiquidPerTube(), 2);
    EXPECT_EQ(tube->ListColorId(), (std::vector<int>{3}));
    EXPECT_TRUE(tube->Liquids()[0]->gameObject()->activeSelf());
}

}  // namespace
}  // namespace tube_test

namespace tube_test {
namespace {

// A copied tube must point at its own images. If it kept the original's, Init on the copy would
// repaint the original.
TEST_F(TubePresentation, CopyOfATubeDrawsWithItsOwnParts) {
    Orlix::Tube* tube = MakeTube({1, 2});
    engine::GameObject* copyObject = engine::Instantiate(*tube->gameObject(), board);
    auto* copy = copyObject->GetComponent<Orlix::Tube>();
    ASSERT_NE(copy, nullptr);
    copy->Init(4, 100.0f, colors, {3, 4, 5}, nullptr, nullptr, anim, 1, true, true);
    ASSERT_EQ(copy->Liquids().size(), 4u);
    for (engine::RawImage* layer : copy->Liquids()) {
        EXPECT_NE(layer->gameObject()->GetComponentInParent<Orlix::Tube>(), tube);
        EXPECT_EQ(layer->gameObject()->GetComponentInParent<Orlix::Tube>(), copy);
    }
    EXPECT_TRUE(SameColor(copy->Liquids()[0]->color(), colors.colors[5]));
    // The original is untouched.
    EXPECT_EQ(tube->ListColorId(), (std::vector<int>{2, 1}));
    // The copy holds three layers and the original two, so shared images would show up as an
    // active third layer here.
    EXPECT_FALSE(tube->Liquids()[2]->gameObject()->activeSelf());
}

}  // namespace
}  // namespace tube_test
