#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST(RectTransformLayout, AnchorsDriveSizeAndLocalPosition) {
    Engine eng;
    GameObject* parent = eng.scene().CreateObject("Parent");
    parent->transform()->SetSizeDelta({400, 200});
    GameObject* child = parent->CreateChild("Child");
    RectTransform* t = child->transform();
    // Stretched across the parent's width, 20 units tall, at the parent's top edge.
    t->SetAnchorMin({0, 1});
    t->SetAnchorMax({1, 1});
    t->SetPivot({0.5f, 1});
    t->SetSizeDelta({-20, 20});
    t->SetAnchoredPosition({0, -5});
    EXPECT_FLOAT_EQ(t->size().x, 380);
    EXPECT_FLOAT_EQ(t->size().y, 20);
    ExpectNear(t->localPosition(), {0, 95, 0});
    // Local and anchored positions are one value seen two ways.
    t->SetLocalPosition({10, 50, 3});
    EXPECT_FLOAT_EQ(t->anchoredPosition().x, 10);
    EXPECT_FLOAT_EQ(t->anchoredPosition().y, -50);
    EXPECT_FLOAT_EQ(t->localPosition().z, 3);
    // The child follows its anchor when the parent grows.
    parent->transform()->SetSizeDelta({400, 400});
    ExpectNear(t->localPosition(), {10, 150, 0});
    t->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
    EXPECT_FLOAT_EQ(t->size().x, 100);
}

TEST(RectTransformLayout, PivotChangeKeepsARotatedScaledRectInPlace) {
    Engine eng;
    GameObject* parent = eng.scene().CreateObject("Parent");
    parent->transform()->SetLocalRotation(30);
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* o = parent->CreateChild("Tube");
    RectTransform* t = o->transform();
    t->SetSizeDelta({120, 400});
    t->SetAnchoredPosition({50, -80});
    t->SetLocalRotation(-25);
    t->SetLocalScale({1.3f, 0.8f, 1});
    const auto before = t->GetWorldCorners();
    t->SetPivotKeepRect({0.1f, 0.9f});
    const auto after = t->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        ExpectNear(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)], 1e-2f);
    }
    EXPECT_FLOAT_EQ(t->pivot().x, 0.1f);
    // A plain SetPivot moves the rectangle (the anchored position stays).
    t->SetPivot({0.5f, 0.5f});
    EXPECT_GT(Vector3::Distance(t->GetWorldCorners()[0], before[0]), 1.0f);
}

TEST(RectTransformLayout, WorldConversionsRoundTripUnderRotationAndFlip) {
    Engine eng;
    GameObject* root = eng.scene().CreateObject("Root");
    root->transform()->SetLocalPosition({100, 0, 0});
    root->transform()->SetLocalRotation(90);
    GameObject* child = root->CreateChild("Child");
    child->transform()->SetLocalPosition({10, 0, 0});
    ExpectNear(child->transform()->position(), {100, 10, 0});
    const Vector3 w{37, -12, 0};
    ExpectNear(child->transform()->TransformPoint(child->transform()->InverseTransformPoint(w)), w);
    // Half a turn about y shows the rectangle mirrored: its right edge lands on the left.
    child->transform()->SetLocalEulerAngles({0, 180, 0});
    child->transform()->SetSizeDelta({40, 20});
    const auto corners = child->transform()->GetWorldCorners();
    EXPECT_NEAR(corners[0].y, 10 + 20, 1e-3f);  // bottom-left went to where x = +20 was (rotated 90)
    // Sibling operations go to the object.
    GameObject* second = root->CreateChild("Second");
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(child->transform()->GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace engine

#include "engine/ui/RatioFitScaler.h"

namespace engine {
namespace {

TEST(RatioFitScaler, RecomputeFollowsItsModeAndRefusesBadRatios) {
    Engine eng;
    GameObject* parent = eng.scene().CreateObject("Parent");
    parent->transform()->SetSizeDelta({1000, 500});
    GameObject* o = parent->CreateChild("Picture");
    o->transform()->SetSizeDelta({300, 10});
    auto* scaler = o->AddComponent<RatioFitScaler>();
    scaler->SetAspectRatio(1.5f);
    scaler->SetAspectMode(AspectMode::WidthControlsHeight);
    scaler->Recompute();
    EXPECT_FLOAT_EQ(o->transform()->size().y, 200);
    scaler->SetAspectMode(AspectMode::HeightControlsWidth);
    scaler->Recompute();
    EXPECT_FLOAT_EQ(o->transform()->size().x, 300);
    scaler->SetAspectMode(AspectMode::FitInParent);  // the parent (2:1) is wider: height limits
    scaler->Recompute();
    EXPECT_FLOAT_EQ(o->transform()->size().x, 750);
    EXPECT_FLOAT_EQ(o->transform()->size().y, 500);
    scaler->SetAspectMode(AspectMode::EnvelopeParent);  // covers the parent: width limits
    scaler->Recompute();
    EXPECT_FLOAT_EQ(o->transform()->size().x, 1000);
    EXPECT_NEAR(o->transform()->size().y, 666.667f, 1e-2f);
    scaler->SetAspectRatio(-2.0f);
    EXPECT_FLOAT_EQ(scaler->aspectRatio(), 1.5f);
}

}  // namespace
}  // namespace engine
